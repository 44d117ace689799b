// A library with the two entry points, keeping one instance like a module.

namespace
{
struct stProbe
{
    int value = 41;
};

stProbe* g_instance = nullptr;
int g_kills = 0;
}

extern "C" __attribute__((visibility("default"))) void* LoadGameLibrary()
{
    if (!g_instance)
        g_instance = new stProbe;
    return g_instance;
}

extern "C" __attribute__((visibility("default"))) void KillGameLibrary(void*)
{
    ++g_kills;
    delete g_instance;
    g_instance = nullptr;
}

// How many times KillGameLibrary ran, for tests that count the instance's end.
extern "C" __attribute__((visibility("default"))) int LoaderProbeKills() { return g_kills; }
