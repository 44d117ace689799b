#pragma once
// A settings package with a "Sounds" list and its sound files in a
// temporary media folder, loaded into the real settings module.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/CPackages.h"
#include "platform/base/SoundKit/ISound.h"
#include "platform/base/Utils/CLibraryLoader.h"
#include "platform/base/Windows/TickCount.h"
#include "tests/support/TestSupport.h"

class CSoundSettingsFixture : public testing::Test
{
protected:
    enum class eFile
    {
        Tick,    // 0.02 s of sound
        Empty,   // valid, without samples
        Garbage, // not Ogg Vorbis
    };

    CSoundSettingsFixture()
    {
        QuorrelGames::CLibraryLoader::SetLibraryRoot(TestSupport::Wide(TestSupport::RunDir()).c_str());
        m_packages = std::make_unique<CPackages>();
        std::filesystem::create_directories(m_media.File("sounds"));
    }

    ~CSoundSettingsFixture() override
    {
        // A fresh settings module for the next test: the base path is kept
        // for the life of an instance.
        if (m_packages->GetInterface())
            m_packages->GetInterface()->Shutdown();
        m_packages->Unload();
        QuorrelGames::CLibraryLoader::SetLibraryRoot(nullptr);
    }

    // Puts a sound file for name into the media folder.
    void AddFile(const std::string& name, eFile kind)
    {
        const std::string path = m_media.File("sounds/" + name + ".ogg");
        switch (kind)
        {
        case eFile::Tick:
            TestSupport::WriteFile(path, TestSupport::ReadFile(DataFile("tick.ogg")));
            break;
        case eFile::Empty:
            TestSupport::WriteFile(path, TestSupport::ReadFile(DataFile("empty.ogg")));
            break;
        case eFile::Garbage:
            TestSupport::WriteFile(path, "OggS but nothing more");
            break;
        }
    }

    // Writes and loads the package; values become sound1, sound2, ...
    void LoadSettings(const std::vector<std::string>& values)
    {
        std::string sounds;
        for (size_t i = 0; i < values.size(); ++i)
            sounds += " sound" + std::to_string(i + 1) + "=\"" + values[i] + "\"";
        TestSupport::WriteFile(m_media.File("strings.xml"), "<Strings><Texts id_1=\"Sounds\"/></Strings>\n");
        TestSupport::WriteFile(m_media.File("settings.xml"),
                               "<Settings BasePath=\"" + m_media.Path() + "\">\n"
                               "  <General StringsFile=\"strings.xml\"/>\n" +
                                   (values.empty() ? std::string() : "  <Sounds" + sounds + "/>\n") +
                                   "</Settings>\n");
        ASSERT_NE(m_packages->GetInterface(), nullptr) << "Modules/Packages must be built";
        ASSERT_TRUE(m_packages->GetInterface()->Load(m_media.WideFile("settings.xml").c_str(), false, L""));
    }

    std::string SoundPath(const std::string& name) const { return m_media.File("sounds/" + name + ".ogg"); }

    // Polls until the instance has finished while the test's clock, which
    // the silent output plays by, moves on.
    static bool WaitUntilFinished(SoundKit::ISound* sound, CTestClock& clock)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!sound->IsFinished())
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            clock.Advance(2);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    TestSupport::CTempDir m_media;
    std::unique_ptr<CPackages> m_packages;

private:
    static std::string DataFile(const std::string& name)
    {
        return WOBBLETON_SOURCE_DIR "/tests/Modules/SoundHub/data/" + name;
    }
};
