// Any bytes as the input script of a run without a display: a script is read
// or refused with a line-numbered error, and every command read is whole.

#include "fuzz/support/FuzzSupport.h"
#include "platform/outside/Renderer/CInputScript.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::EnterRunFolder(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzSupport::RunFolder() + "/play.txt";
    FuzzSupport::WriteFile(path, FuzzSupport::Text(data, size));
    CInputScript script;
    const bool loaded = script.Load(FuzzSupport::Wide(path).c_str());
    if (!loaded && script.GetError().IsEmpty())
        FuzzSupport::Fail("a script was refused without a reason", FuzzSupport::Text(data, size));
    int line = 0;
    for (const CInputScript::stCommand& command : script.GetCommands())
    {
        if (command.line < 1 || command.line < line)
            FuzzSupport::Fail("commands out of line order", FuzzSupport::Text(data, size));
        line = command.line;
        int code = 0;
        unsigned int character = 0;
        CInputScript::FindKey(command.text, code, character);
    }
    return 0;
}
