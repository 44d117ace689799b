// Any bytes as a widget layout: every widget section of the file ("kind.name")
// is made into its widget, used as a screen uses it and let go.

#include <string>
#include <vector>

#include "foundation/CKeyRelay.h"
#include "foundation/CPackages.h"
#include "foundation/CRenderer.h"
#include "fuzz/support/FuzzSupport.h"
#include "Objects/PanelKit/CPanelKitInstance.h"
#include "platform/base/Utils/CXMLParser.h"

using QuorrelGames::qeString;

namespace
{
const wchar_t* const PACKAGE = L"Layout";

// The widget names of the file's sections: the part after the kind.
std::vector<qeString> WidgetNames(const std::string& path)
{
    std::vector<qeString> names;
    QuorrelGames::CXMLParser parser;
    if (!parser.Parse(FuzzSupport::Wide(path).c_str()))
        return names;
    while (parser.MoveToNextNode(nullptr) && names.size() < 64)
    {
        qeString section = parser.GetCurrentNodeName();
        const int dot = section.Find(L'.');
        if (dot >= 0)
            section.Delete(0, dot + 1);
        names.push_back(section);
    }
    return names;
}
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::EnterRunFolder(argc, argv, FuzzSupport::XML_MAX_LENGTH);
    // The game's settings give the strings, fonts and image sets that layouts name.
    FuzzSupport::StartGameSettingsAndRenderer();
    CRenderer renderer;
    CKeyRelay keyRelay;
    if (!keyRelay.GetInterface())
        FuzzSupport::Fail("the run tree lacks a module", WOBBLETON_RUN_DIR);
    if (!keyRelay.GetInterface()->Initialise(renderer.GetWindowHandle(), 800, 600, true))
        FuzzSupport::Fail("the window does not open", "");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzSupport::RunFolder() + "/layout_widgets.xml";
    FuzzSupport::WriteFile(path, FuzzSupport::Text(data, size));
    CPackages packages;
    packages.GetInterface()->Load(FuzzSupport::Wide(path).c_str(), true, PACKAGE);
    for (const qeString& name : WidgetNames(path))
    {
        CPanelKitInstance widget;
        if (!widget.Create(name))
            continue;
        widget.SetVisible(true);
        int extent[2] = {};
        widget.GetSize(extent);
        QuorrelGames::tagPOINT3D position;
        widget.GetPosition(&position);
        const QuorrelGames::tagPOINT3D moved(position.x + 1.0f, position.y - 1.0f, 0.0f);
        widget.SetPosition(&moved);
        widget.SetText(L"@1");
        widget.SetTextInt(-2147483647 - 1);
        widget.SetTextFloat(1e30f);
        widget.OnKeyDown(30);
        widget.Update(0.25f);
        qeString description;
        widget.Describe(description);
        widget.SetEnabled(false);
        widget.SetVisible(false);
        widget.Release();
    }
    packages.ClearPackage(PACKAGE);
    return 0;
}
