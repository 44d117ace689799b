#pragma once
// Tests of the game core that meet the modules: the fake KeyRelay, SoundHub,
// SceneMarshal and Renderer of the fake tree record what the game asks of
// them, and the real settings store reads settings the test writes.

#include <gtest/gtest.h>

#include <string>

#include "foundation/CPackages.h"
#include "platform/base/Utils/CLibraryLoader.h"
#include "tests/support/CallLog.h"
#include "tests/support/TestSupport.h"

class CGameModulesFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        QuorrelGames::CLibraryLoader::SetLibraryRoot(TestSupport::Wide(GAME_FAKE_TREE).c_str());
        ResetCallLog();
        Settings("", "");
    }

    void TearDown() override
    {
        ResetCallLog();
        QuorrelGames::CLibraryLoader::SetLibraryRoot(nullptr);
    }

    // Replaces the settings: general holds attributes of the section
    // "General", sections further sections as XML elements.
    void Settings(const std::string& general, const std::string& sections)
    {
        TestSupport::WriteFile(m_dir.File("strings.xml"), "<Strings><Text id_1='Play'/></Strings>");
        TestSupport::WriteFile(m_dir.File("settings.xml"), "<Settings><General StringsFile='" +
                                                              m_dir.File("strings.xml") + "' " + general + "/>" +
                                                              sections + "</Settings>");
        CPackages packages;
        ASSERT_NE(packages.GetInterface(), nullptr) << "the settings store of the fake tree";
        ASSERT_TRUE(packages.GetInterface()->Load(m_dir.WideFile("settings.xml").c_str(), true, nullptr));
    }

    // The game's own UI, from the run tree's media: the image clips and the
    // pulse, the overlay's and the HUD's widgets. The game does not start
    // without them.
    static std::string GameUiSettings()
    {
        const std::string settings = TestSupport::RunDir() + "/Games/Wobbleton/Media/settings/";
        std::string includes;
        for (const char* file : {"ui.xml", "gui/overlay_widgets.xml", "gui/hud_widgets.xml"})
            includes += "<include file='" + settings + file + "'/>";
        return includes;
    }

    // The calls the fakes recorded since the last look.
    static std::vector<std::string> Taken() { return CallLog().Take(); }

    TestSupport::CTempDir m_dir;
};
