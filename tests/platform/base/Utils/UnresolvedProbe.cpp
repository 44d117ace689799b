// A library with the two entry points that calls a function nobody defines,
// linked the way the loaded libraries are.

extern "C" int UnresolvedProbeFunction();

extern "C" __attribute__((visibility("default"))) void* LoadGameLibrary()
{
    static int value = UnresolvedProbeFunction();
    return &value;
}

extern "C" __attribute__((visibility("default"))) void KillGameLibrary(void*) {}
