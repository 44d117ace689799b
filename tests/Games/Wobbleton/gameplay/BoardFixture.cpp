/*
 * Starts the real modules a block-board test stands on, loaded from the run directory: the
 * renderer with the game's title, the game's settings package, the scene marshal and, when asked,
 * the sound module. TearDown shuts them down again in reverse order. Test settings and level
 * sections are written as numbered XML files in the fixture's temporary folder and loaded as
 * packages. Board builds the grid and empties the block set over it, and TakeSounds reads the
 * headless trace for sounds started since its last call.
 */
#include "tests/Games/Wobbleton/gameplay/BoardFixture.h"

#include <cmath>

#include "foundation/CPackages.h"
#include "foundation/CRenderer.h"
#include "foundation/CSceneMarshal.h"
#include "foundation/CSoundHub.h"
#include "Games/Wobbleton/gameplay/CBlock.h"
#include "platform/base/Unicode/Utf8.h"
#include "platform/base/Utils/CLibraryLoader.h"

using QuorrelGames::tagPOINT3D;

namespace
{
// The game's own settings, read by GameSettings.
const wchar_t* const GAME_SETTINGS = L"Games/Wobbleton/Media/settings/settings.xml";
// Package name level sections load under; TearDown clears it.
const wchar_t* const LEVEL_PACKAGE = L"Stage";
}

// Each coordinate may differ by at most the tolerance, inclusive, and a failure prints both
// points.
testing::AssertionResult Near(const tagPOINT3D& actual, const tagPOINT3D& expected, float tolerance)
{
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

void CBoardFixture::SetUp()
{
    // Set before any module wrapper is made, so the modules load from the run directory; TearDown
    // clears it last.
    QuorrelGames::CLibraryLoader::SetLibraryRoot(TestSupport::Wide(TestSupport::RunDir()).c_str());
    // The recorder is made before any module starts, so every trace line is captured; m_traceSeen
    // restarts TakeSounds at the first line.
    m_trace = std::make_unique<CHeadlessTraceRecorder>();
    m_traceSeen = 0;

    CRenderer renderer;
    ASSERT_NE(renderer.GetInterface(), nullptr) << "Modules/Renderer must be built";
    // The title names the game, whose mesh files the renderer then reads.
    ASSERT_TRUE(renderer.GetInterface()->Initialise(L"Wobbleton", nullptr, nullptr, true, false, 0));
    // A failed ASSERT inside this helper returns only from the helper, so SetUp goes on to the
    // scene marshal.
    GameSettings();
    CSceneMarshal sceneMarshal;
    ASSERT_NE(sceneMarshal.GetInterface(), nullptr) << "Modules/SceneMarshal must be built";
    ASSERT_TRUE(sceneMarshal.GetInterface()->Initialise());
    // A fresh, empty block set with no grid until Board is called.
    m_set = std::make_unique<CBlockSet>();
}

void CBoardFixture::TearDown()
{
    // The set goes first because Board gave it a pointer to m_grid.
    m_set.reset();
    m_grid.Clear();
    CPackages().ClearPackage(LEVEL_PACKAGE);
    // Each module is reached through a new wrapper and shut down only if present, since SetUp may
    // have stopped at a failed ASSERT before loading it.
    if (CSceneMarshal().GetInterface())
        CSceneMarshal().GetInterface()->Shutdown();
    // Sound is shut down only when StartSound got as far as initialising it.
    if (m_sound)
        CSoundHub().GetInterface()->Shutdown();
    m_sound = false;
    if (CRenderer().GetInterface())
        CRenderer().GetInterface()->Shutdown();
    m_trace.reset();
    QuorrelGames::CLibraryLoader::SetLibraryRoot(nullptr);
}

void CBoardFixture::StartSound()
{
    CSoundHub soundHub;
    ASSERT_NE(soundHub.GetInterface(), nullptr) << "Modules/SoundHub must be built";
    // The sound module gets the renderer's window handle.
    ASSERT_TRUE(soundHub.GetInterface()->Initialise(CRenderer().GetWindowHandle()));
    m_sound = true;
}

void CBoardFixture::GameSettings()
{
    CPackages packages;
    ASSERT_NE(packages.GetInterface(), nullptr) << "Modules/Packages must be built";
    ASSERT_TRUE(packages.GetInterface()->Load(GAME_SETTINGS, true, nullptr));
}

void CBoardFixture::OwnSettings(const std::string& sections)
{
    // One counter names both settings and level files, so no file is overwritten: a first
    // OwnSettings writes settings1.xml and a Level after it writes level2.xml.
    const std::string name = "settings" + std::to_string(++m_levels) + ".xml";
    // The test's sections are wrapped in a Settings root, after a General section naming the
    // strings file.
    TestSupport::WriteFile(m_files.File(name), "<Settings>\n<General StringsFile='settings/strings.xml'/>\n" +
                                                   sections + "\n</Settings>\n");
    ASSERT_TRUE(CPackages().GetInterface()->Load(m_files.WideFile(name).c_str(), true, nullptr));
}

void CBoardFixture::Level(const std::string& sections)
{
    const std::string name = "level" + std::to_string(++m_levels) + ".xml";
    TestSupport::WriteFile(m_files.File(name), "<Settings>\n" + sections + "\n</Settings>\n");
    // The answer also tells whether the strings file is there; only the
    // sections matter here.
    CPackages().GetInterface()->Load(m_files.WideFile(name).c_str(), true, LEVEL_PACKAGE);
}

void CBoardFixture::Board(int x, int y, int z)
{
    m_size = stBoardSize{x, y, z};
    const tagPOINT3D size(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    // Centred on x and z with integer halves: Board(3, 1, 4) gives origin (-1, 1, 2).
    const tagPOINT3D origin(-(x / 2) * 1.0f, 1.0f, (z / 2) * 1.0f);
    ASSERT_TRUE(m_grid.Load(size, origin, 1.0f));
    // Cleared and pointed at the new grid, so no block from an earlier board remains.
    m_set->Clear();
    m_set->SetGrid(&m_grid);
}

CBlock* CBoardFixture::Put(int slot, int type, int typeIndex)
{
    // Null when AddBlock refuses the slot; otherwise the block is read back from that slot.
    if (!m_set->AddBlock(&m_grid, slot, type, typeIndex, nullptr))
        return nullptr;
    return m_set->GetBlockAt(slot);
}

tagPOINT3D CBoardFixture::CellPosition(int slot) const
{
    // Starts at (99, 99, 99), so a slot the grid does not fill in comes back as that point and not
    // as garbage.
    tagPOINT3D position(99.0f, 99.0f, 99.0f);
    m_grid.GetSlotPosition(slot, &position);
    return position;
}

CBlockRules CBoardFixture::Rules()
{
    // The rules point at the fixture's grid and set, so they are valid only while the fixture
    // holds both.
    stBlockBoard board;
    board.grid = &m_grid;
    board.blocks = m_set.get();
    return CBlockRules(board);
}

std::vector<std::string> CBoardFixture::TakeSounds()
{
    // A matching line reads sound started "name"; the substring drops the prefix and the closing
    // quote, so sound started "drop" yields drop.
    const std::wstring prefix = L"sound started \"";
    std::vector<std::string> sounds;
    const std::vector<std::wstring>& lines = m_trace->Lines();
    // m_traceSeen passes every line, matching or not, so the next call starts after them.
    for (; m_traceSeen < lines.size(); ++m_traceSeen)
    {
        const std::wstring& line = lines[m_traceSeen];
        // rfind from position 0 only matches at the start, so this is a starts-with test.
        if (line.rfind(prefix, 0) == 0)
            sounds.push_back(Unicode::ToUtf8(line.substr(prefix.size(), line.size() - prefix.size() - 1).c_str()));
    }
    return sounds;
}

IRenderScene* CBoardFixture::Scene()
{
    // Reached through a temporary wrapper, like the modules in TearDown.
    CRenderer renderer;
    return renderer.GetScene();
}
