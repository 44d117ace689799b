#include <gtest/gtest.h>

#include <thread>

#include "platform/base/SoundKit/CLoader.h"
#include "platform/base/SoundKit/CSoundSource.h"
#include "tests/platform/base/SoundKit/CHeldOpening.h"
#include "tests/platform/base/SoundKit/SoundKitFiles.h"

using SoundKit::CLoader;
using SoundKit::CSoundSource;

namespace
{
TEST(CLoaderTest, OutputOpensOnTheLoadersThreadWithoutHoldingUpTheCaller)
{
    CHeldOpening opening;
    std::unique_ptr<CLoader> loader = CLoader::Start(opening.Opener());
    ASSERT_NE(loader, nullptr);
    // The caller goes on while the opening is held; whoever asks for the
    // output waits for it.
    auto* source = new CSoundSource(SoundKitFiles::Beep().c_str());
    loader->Decode(source, false);
    EXPECT_FALSE(source->IsDecoded());
    opening.Release();
    EXPECT_NE(loader->GetOutput(), nullptr);
    EXPECT_NE(opening.GetOpeningThread(), std::thread::id());
    EXPECT_NE(opening.GetOpeningThread(), std::this_thread::get_id());
    // Decodes come after the opening.
    EXPECT_NEAR(source->GetPlayLength(), 50u, 2u);
    loader.reset();
    source->Drop();
}

TEST(CLoaderTest, NoOutputWhenNoneCouldStart)
{
    CHeldOpening opening;
    std::unique_ptr<CLoader> loader = CLoader::Start(opening.Opener(false));
    opening.Release();
    EXPECT_EQ(loader->GetOutput(), nullptr);
}

TEST(CLoaderTest, EachSourceIsDecodedOnceWhateverTheOrderOfAsking)
{
    CHeldOpening opening;
    std::unique_ptr<CLoader> loader = CLoader::Start(opening.Opener());
    auto* beep = new CSoundSource(SoundKitFiles::Beep().c_str());
    auto* chord = new CSoundSource(SoundKitFiles::Chord().c_str());
    auto* empty = new CSoundSource(SoundKitFiles::Empty().c_str());
    loader->Decode(beep, false);
    loader->Decode(chord, false);
    loader->Decode(empty, false);
    // Asked again, or first: each stays queued once.
    loader->Decode(empty, true);
    loader->Decode(beep, false);
    loader->Decode(chord, true);
    opening.Release();
    EXPECT_NEAR(beep->GetPlayLength(), 50u, 2u);
    EXPECT_NEAR(chord->GetPlayLength(), 100u, 2u);
    EXPECT_EQ(empty->GetPlayLength(), 0u);
    EXPECT_TRUE(empty->IsDecoded());
    // Done ones are not asked for again.
    EXPECT_FALSE(beep->AskDecode());
    loader->Decode(beep, true);
    EXPECT_TRUE(beep->IsDecoded());
    loader.reset();
    for (CSoundSource* source : {beep, chord, empty})
        EXPECT_TRUE(source->Drop()) << "the loader kept a reference";
}

TEST(CLoaderTest, GoingAwayGivesUpTheWaitingDecodesAndLetsTheirWaitersGo)
{
    CHeldOpening opening;
    std::unique_ptr<CLoader> loader = CLoader::Start(opening.Opener());
    auto* beep = new CSoundSource(SoundKitFiles::Beep().c_str());
    auto* chord = new CSoundSource(SoundKitFiles::Chord().c_str());
    loader->Decode(beep, false);
    loader->Decode(chord, true);
    // The loader is joined while its thread is still opening the output.
    std::thread going([&loader] { loader.reset(); });
    // Given up, the sources are not decoded, and nobody waits for them.
    EXPECT_EQ(beep->GetPlayLength(), 0u);
    EXPECT_EQ(chord->GetPlayLength(), 0u);
    EXPECT_FALSE(beep->IsDecoded());
    EXPECT_FALSE(beep->IsDecodeFailed());
    opening.Release();
    going.join();
    // A source given up may be asked for again, by another loader.
    EXPECT_TRUE(beep->AskDecode());
    EXPECT_TRUE(beep->Decode());
    for (CSoundSource* source : {beep, chord})
        EXPECT_TRUE(source->Drop()) << "the loader kept a reference";
}
}
