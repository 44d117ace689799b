#pragma once
// Widgets against the real modules of the run tree: the settings store reads
// the sections a test writes, the renderer's GUI keeps the widgets and turns
// the simulated mouse into widget events, KeyRelay reports the mouse, and
// SoundHub plays the GUI's sounds into the headless trace.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/IGUIEventSink.h"
#include "foundation/IRenderGUI.h"
#include "platform/base/Utils/qeString.h"
#include "platform/base/Utils/tagPOINT2D.h"
#include "platform/base/Utils/tagPOINT3D.h"
#include "platform/base/Windows/Windows.h"

// Two points agree to within tolerance, component by component.
testing::AssertionResult Near(const QuorrelGames::tagPOINT2D& actual, const QuorrelGames::tagPOINT2D& expected,
                              float tolerance = 1e-4f);
testing::AssertionResult Near(const QuorrelGames::tagPOINT3D& actual, const QuorrelGames::tagPOINT3D& expected,
                              float tolerance = 1e-4f);

// Writes every event it gets as one line: "click:name", "hover:name:in",
// "press:name:down:0", "drag:name:x,y".
class CRecordingGuiSink : public IGUIEventSink
{
public:
    void OnClick(const wchar_t* name) override;
    void OnHover(const wchar_t* name, bool over) override;
    void OnPress(const wchar_t* name, bool down, int value) override;
    void OnDrag(const wchar_t* name, int x, int y) override;

    std::vector<std::string> events;
};

class CGuiFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the settings: general holds attributes of the section
    // "General", sections further sections as XML elements. The string
    // table holds "Play" as entry 1 and "Options" as entry 12.
    void Settings(const std::string& general, const std::string& sections);
    // Starts SoundHub with the four GUI sounds.
    void StartSound();
    // Starts the object manager, which loads the run tree's object libraries.
    void StartSceneMarshal();

    // One frame of the renderer: the queued window messages reach the GUI.
    void Pump();
    // Simulated mouse, each step followed by a frame.
    void MoveMouse(int x, int y);
    void PressMouse();
    void ReleaseMouse();
    void ClickAt(int x, int y);

    static IRenderGUI* Gui();
    // The newest GUI widget of that name.
    static HGUIWidget Find(const wchar_t* name);
    // The sounds started since the last look, by name.
    std::vector<std::string> TakeSounds();

    static std::string MediaPath();

    HWND m_window = nullptr;

private:
    std::unique_ptr<CHeadlessTraceRecorder> m_trace;
    size_t m_traceSeen = 0;
    bool m_sound = false;
    bool m_sceneMarshal = false;
};
