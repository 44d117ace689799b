#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/base/SoundKit/CLoader.h"
#include "platform/base/SoundKit/CSoundSource.h"
#include "tests/platform/base/SoundKit/CForkOnAThread.h"
#include "tests/platform/base/SoundKit/CHeldOpening.h"
#include "tests/platform/base/SoundKit/SoundKitFiles.h"
#include "tests/support/TestSupport.h"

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

// The window's dialog forks, and a child forked while another thread
// allocates may hang: a fork waits while the loader's thread opens the output
// or decodes, and goes on after.
TEST(CLoaderTest, AForkWaitsWhileTheLoaderOpensTheOutputOrDecodes)
{
    using namespace std::chrono_literals;
    TestSupport::CTempDir dir;
    // A source read from a pipe holds its decode up until the test closes it.
    const std::string pipe = dir.File("held.ogg");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    CHeldOpening opening;
    std::unique_ptr<CLoader> loader = CLoader::Start(opening.Opener());
    auto* held = new CSoundSource(pipe.c_str());
    loader->Decode(held, false);
    while (opening.GetOpeningThread() == std::thread::id())
        std::this_thread::sleep_for(1ms);
    {
        CForkOnAThread fork;
        std::this_thread::sleep_for(100ms);
        EXPECT_FALSE(fork.Forked()) << "forked while the output opened";
        opening.Release();
        EXPECT_TRUE(fork.WaitForFork(5s));
    }
    // The decode has begun once the pipe has a reader.
    int writer = -1;
    for (int tries = 0; writer < 0 && tries < 5000; ++tries)
    {
        writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer < 0)
            std::this_thread::sleep_for(1ms);
    }
    ASSERT_GE(writer, 0) << "the loader never read the pipe";
    {
        CForkOnAThread fork;
        std::this_thread::sleep_for(100ms);
        EXPECT_FALSE(fork.Forked()) << "forked while a decode ran";
        ::close(writer);
        EXPECT_TRUE(fork.WaitForFork(5s));
    }
    loader.reset();
    EXPECT_TRUE(held->IsDecodeFailed()) << "an empty pipe is no sound";
    held->Drop();
}
}
