/*
 * Drives the play routines against a recording fixture: what they play goes to events, what they
 * ask the link for to requests, and what fails to logs. The tests set the shared Sound state and
 * the files on disk, call a routine, then compare those lists. Time moves only through the
 * fixture's clock, so waits are checked to the millisecond without sleeping. Delayed sounds need
 * two steps, advancing the clock and then running the due timers.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/SoundTestSupport.h"
#include "engine/SoundUtil.h"
#include "platform/app/Timer.h"

using namespace vq::engine;
using vq::app::Timer;
using vq::test::SoundFixture;
using Events = std::vector<std::string>;

namespace {

// Calls each due handler directly on the test's own thread, so its events are recorded before this
// returns.
void RunDueTimers() {
    Timer::RunDue([](const Timer::Handler& handler) { handler(); });
}

}  // namespace

using SoundPlayTest = SoundFixture;

TEST_F(SoundPlayTest, PlaySoundPlaysListedFilesOnlyWhenItShould) {
    Sound.SoundList[3] = "wav\\three.wav";
    Sound.SoundList[4] = "";
    Put("wav/three.wav");

    PlaySound(3);
    EXPECT_EQ(events, Events{"play wav\\three.wav"});

    events.clear();
    // None of these calls may play, ask for a file or log. An empty entry is treated like a number
    // that is not listed.
    for (int n : {-1, 4, 5, 100000}) PlaySound(n);  // below 0, empty entry, past the list
    Sound.SoundOff = true;
    PlaySound(3);
    Sound.SoundOff = false;
    SoundEngine.reset();
    PlaySound(3);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(logs.empty());
}

TEST_F(SoundPlayTest, MissingListedSoundIsAskedForOncePerFiveSecondsWhileTheLinkIsUp) {
    Sound.SoundList[8] = "wav\\late.wav";

    // With the link down the call only tries to reconnect. It records no pending request, so the
    // first call after the link is back asks at once instead of waiting.
    linkUp = false;
    PlaySound(8);
    EXPECT_EQ(reconnects, 1);
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(Sound.PendingSoundRequests.empty());

    linkUp = true;
    PlaySound(8);
    EXPECT_EQ(requests, Events{"wav\\late.wav"});
    // The wait must be exceeded, not just reached: 5000 ms is still too early and 5001 asks again.
    // The repeat renews the pending entry, so there is still only one.
    clock.Advance(5000);
    PlaySound(8);
    EXPECT_EQ(requests.size(), 1u);
    clock.Advance(1);
    PlaySound(8);
    EXPECT_EQ(requests.size(), 2u);
    EXPECT_EQ(Sound.PendingSoundRequests.size(), 1u);

    // Once the wait is over the link is looked at again, so this call reconnects and sends
    // nothing.
    clock.Advance(5001);
    linkUp = false;
    PlaySound(8);
    EXPECT_EQ(reconnects, 2);
    EXPECT_EQ(requests.size(), 2u);

    Put("wav/late.wav");  // the link has saved it
    PlaySound(8);
    EXPECT_EQ(events, Events{"play wav\\late.wav"});
    EXPECT_TRUE(Sound.PendingSoundRequests.empty());
}

TEST_F(SoundPlayTest, MissingNamedSoundIsAskedForOncePerThreeSecondsWhateverTheLink) {
    linkUp = false;
    const std::string longName = "wav\\cboFs1_target.wav";  // longer than a request record's old limit
    MyPlaySound("wav\\x.wav");
    MyPlaySound(longName);
    MyPlaySound(longName);
    // The wait is kept per name: the second call for the long name is held back, though a
    // different name was asked for just before.
    EXPECT_EQ(requests, (Events{"wav\\x.wav", longName}));
    clock.Advance(3000);
    MyPlaySound("wav\\x.wav");
    MyPlaySound(longName);
    EXPECT_EQ(requests.size(), 2u);
    clock.Advance(1);
    MyPlaySound("wav\\x.wav");
    EXPECT_EQ(requests.size(), 3u);
    EXPECT_EQ(reconnects, 0);

    Put("wav/cboFs1_target.wav");
    MyPlaySound(longName);
    EXPECT_EQ(events, Events{"play " + longName});
    // Finding the file removes only that name's pending entry; the other one stays.
    ASSERT_EQ(Sound.PendingSoundRequests.size(), 1u);
    EXPECT_EQ(Sound.PendingSoundRequests[0].name, "wav\\x.wav");
}

TEST_F(SoundPlayTest, ShopKeeperSoundPlaysWhenMutedAndIsNeverAskedFor) {
    Sound.SoundOff = true;
    MyPlaySound("wav\\seller.wav");
    EXPECT_TRUE(requests.empty());

    Put("wav/seller.wav");
    Put("wav/other.wav");
    MyPlaySound("wav\\seller.wav");
    MyPlaySound("wav\\other.wav");
    EXPECT_EQ(events, Events{"play wav\\seller.wav"});
}

TEST_F(SoundPlayTest, FailuresAreLoggedByRoutineName) {
    // Stands in for a device that fails during play. The exception must end inside PlaySound,
    // leaving just the routine's name in the log.
    struct ThrowingEngine : TSoundEngine {
        ThrowingEngine() : TSoundEngine(nullptr) {}
        bool EffectFile(std::string_view, bool) override { throw std::runtime_error("device gone"); }
    };
    SoundEngine = std::make_unique<ThrowingEngine>();
    Sound.SoundList[1] = "wav\\a.wav";
    Put("wav/a.wav");
    PlaySound(1);
    SoundEngine.reset();
    MyPlaySound("wav\\a.wav");  // no effect engine: logged, not played
    EXPECT_EQ(logs, (Events{"PlaySound", "MyPlaySound"}));
}

TEST_F(SoundPlayTest, HitSeriesPlaysNinePairsOneEvery21Ms) {
    for (int n : {57, 122, 124, 10512}) {
        Sound.SoundList[n] = "wav\\" + std::to_string(n) + ".wav";
        Put("wav/" + std::to_string(n) + ".wav");
    }
    // The call with 3 adds no sound of its own: at 21 ms only the pair for 1, 57 and 122, is
    // heard.
    PHHitSound(3);
    PHHitSound(1);
    clock.Advance(20);
    RunDueTimers();
    EXPECT_TRUE(events.empty());
    clock.Advance(1);
    RunDueTimers();
    EXPECT_EQ(events, (Events{"play wav\\57.wav", "play wav\\122.wav"}));
    // Nine pairs make 18 events. One pair has already played, so eight of these ten steps add the
    // rest and the last two show that the series has ended.
    for (int i = 0; i < 10; ++i) {
        clock.Advance(21);
        RunDueTimers();
    }
    EXPECT_EQ(events.size(), 18u);
    EXPECT_EQ(events.back(), "play wav\\122.wav");

    events.clear();
    // A new series can start once the last has run out, and it again plays its full nine pairs,
    // now 124 and 10512.
    PHHitSound(2);
    for (int i = 0; i < 10; ++i) {
        clock.Advance(21);
        RunDueTimers();
    }
    ASSERT_EQ(events.size(), 18u);
    EXPECT_EQ(events[0], "play wav\\124.wav");
    EXPECT_EQ(events[1], "play wav\\10512.wav");
}

TEST_F(SoundPlayTest, BackgroundSoundStopsEffectsAndLoops) {
    Put("wav/log-in-long2.wav");
    // A missing or empty name must leave running effects alone, so not even "clear" is recorded.
    PlayBGM("wav\\missing.wav");
    PlayBGM("");
    EXPECT_TRUE(events.empty());
    PlayBGM("wav\\log-in-long2.wav");
    EXPECT_EQ(events, (Events{"clear", "loop wav\\log-in-long2.wav"}));

    events.clear();
    Sound.SoundOff = true;
    PlayBGM("wav\\log-in-long2.wav");
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(requests.empty());
}

TEST_F(SoundPlayTest, MapMusicPlaysTheNumberedFileOrTheServersFileInTheMusicFolder) {
    Put("Music/12.mp3");
    Put("Music/town.mp3");
    Sound.MapMusicNumber = 12;
    // The old music is stopped before the new file starts. A number picks the file directly, and
    // -1 makes the server's name count, reduced to its last part inside the music folder.
    PlayMapMusic(true);
    EXPECT_EQ(events, (Events{"stop music", "music .\\Music\\12.mp3"}));

    events.clear();
    Sound.MapMusicNumber = -1;
    Sound.MapMusicFile = "..\\..\\Music\\town.mp3";
    PlayMapMusic(true);
    EXPECT_EQ(events, (Events{"stop music", "music .\\Music\\town.mp3"}));

    events.clear();
    // The number is still -1 here, so the refused name is what decides. Neither it nor the missing
    // 13 stops the music already playing, as no "stop music" is recorded.
    Sound.MapMusicFile = "Music\\town.exe";  // refused
    PlayMapMusic(true);
    Sound.MapMusicNumber = 13;  // missing: not played, not asked for
    PlayMapMusic(true);
    Sound.MusicEnabled = false;
    PlayMp3(".\\Music\\12.mp3", true);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(requests.empty());

    // Stopping still works while MusicEnabled is false, so music can be ended after it has been
    // switched off.
    PlayMapMusic(false);
    PlayMp3("", false);  // stopping needs no file
    EXPECT_EQ(events, (Events{"stop music", "stop music"}));
}
