// The headless audio engine: what would play, with which volume, and what a
// missing file does.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "audio/AudioEngine.h"
#include "base/Log.h"

using engine::AudioEngine;

namespace {

// The engine is a singleton with an event log, and the tests read that log by fixed index. Ending
// the engine after each test makes the next one start at index 0 with default state.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/gildmarch-audio-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        _folder = pattern;
        _music = _folder + "/BGM_MainMenu.mp3";
        _otherMusic = _folder + "/BGM_Boss.mp3";
        _effect = _folder + "/SE_NumberIncrease.mp3";
        for (const std::string& path : {_music, _otherMusic, _effect}) {
            // Three bytes are enough for a track to count as played here, so the tests need no
            // real audio data.
            std::ofstream(path) << "ID3";
        }
        _audio = AudioEngine::getInstance();
    }
    void TearDown() override
    {
        AudioEngine::end();
        std::filesystem::remove_all(_folder);
    }

    std::string _folder, _music, _otherMusic, _effect;
    AudioEngine* _audio = nullptr;
};

TEST_F(AudioEngineTest, MusicPlaysPausesResumesAndStops)
{
    _audio->setBackgroundMusicVolume(0.6f);
    _audio->playBackgroundMusic(_music, true);
    EXPECT_TRUE(_audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(_audio->isMusicLooping());
    _audio->pauseBackgroundMusic();
    EXPECT_FALSE(_audio->isBackgroundMusicPlaying());
    EXPECT_EQ(_audio->currentMusicPath(), _music) << "a paused track is kept";
    _audio->resumeBackgroundMusic();
    EXPECT_TRUE(_audio->isBackgroundMusicPlaying());
    // There is no stop call before this one: starting a track replaces the current one. The loop
    // argument is left out and defaults to false, as the check below shows.
    _audio->playBackgroundMusic(_otherMusic);
    EXPECT_EQ(_audio->currentMusicPath(), _otherMusic) << "a new track replaces the old";
    EXPECT_FALSE(_audio->isMusicLooping());
    _audio->stopBackgroundMusic();
    EXPECT_FALSE(_audio->isBackgroundMusicPlaying());
    EXPECT_EQ(_audio->currentMusicPath(), "");

    const auto& events = _audio->events();
    // Setting the volume is logged too, so the six events are volume, play, pause, resume, play
    // and stop. That puts the first play at index 1.
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[1].call, "playBackgroundMusic");
    EXPECT_EQ(events[1].path, _music);
    // The event holds the volume in force when the track started, 0.6 from the call before it.
    EXPECT_FLOAT_EQ(events[1].volume, 0.6f);
    EXPECT_TRUE(events[1].loop);
    EXPECT_TRUE(events[1].played);
}

// An id of 0 means that nothing was started, so real effects must have other ids, and two plays of
// the same file must get different ones for stopEffect to tell them apart.
TEST_F(AudioEngineTest, EffectsGetIdsAndStopOneOrAll)
{
    _audio->setEffectsVolume(0.5f);
    unsigned int first = _audio->playEffect(_effect);
    unsigned int looping = _audio->playEffect(_effect, true);
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, looping);
    EXPECT_EQ(_audio->playingEffects().size(), 2u);
    _audio->stopEffect(first);
    EXPECT_EQ(_audio->playingEffects(), std::set<unsigned int>{looping});
    _audio->pauseAllEffects();
    EXPECT_TRUE(_audio->areEffectsPaused());
    _audio->resumeAllEffects();
    EXPECT_FALSE(_audio->areEffectsPaused());
    _audio->stopAllEffects();
    EXPECT_TRUE(_audio->playingEffects().empty());
    // Index 0 is the volume change and index 1 the first play, so index 2 is the looping one.
    const engine::AudioEvent& play = _audio->events()[2];
    EXPECT_EQ(play.call, "playEffect");
    EXPECT_EQ(play.id, looping);
    EXPECT_TRUE(play.loop);
    EXPECT_FLOAT_EQ(play.volume, 0.5f);
}

TEST_F(AudioEngineTest, AMissingFileIsLoggedAndPlaysNothing)
{
    engine::LogCapture capture;
    std::string missing = _folder + "/SE_Missing.mp3";
    EXPECT_EQ(_audio->playEffect(missing), 0u);
    _audio->playBackgroundMusic(missing, true);
    _audio->preloadEffect(missing);
    EXPECT_FALSE(_audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(_audio->playingEffects().empty());
    EXPECT_FALSE(_audio->isPreloaded(missing));
    // The two lines come from playEffect and playBackgroundMusic. Preloading has its own wording
    // and is not counted here.
    EXPECT_EQ(capture.count("AudioEngine: cannot play " + missing + ": no such file"), 2);
    EXPECT_TRUE(capture.contains("AudioEngine: cannot preload " + missing + ": no such file"));
    // A failed play still leaves an event, marked as not played, so a test can see what was asked
    // for.
    EXPECT_FALSE(_audio->events()[0].played);
    // The folder does exist, so checking that the path exists is not enough: it has to be a
    // regular file.
    _audio->playBackgroundMusic(_folder, false);
    EXPECT_FALSE(_audio->isBackgroundMusicPlaying()) << "a folder is not a track";
}

// Values are clamped, so -0.5 becomes 0 and 1.5 becomes 1. NaN needs care because it compares
// false with everything, which lets it slip through a plain pair of range checks; it has to end as
// 0.
TEST_F(AudioEngineTest, VolumesStayBetweenZeroAndOne)
{
    struct Case {
        float asked, kept;
    } cases[] = {{0.9f, 0.9f}, {-0.5f, 0}, {1.5f, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}, {0, 0}};
    for (const Case& c : cases) {
        _audio->setBackgroundMusicVolume(c.asked);
        _audio->setEffectsVolume(c.asked);
        EXPECT_FLOAT_EQ(_audio->getBackgroundMusicVolume(), c.kept) << c.asked;
        EXPECT_FLOAT_EQ(_audio->getEffectsVolume(), c.kept) << c.asked;
    }
}

TEST_F(AudioEngineTest, PreloadAndUnloadAreRemembered)
{
    _audio->preloadEffect(_effect);
    _audio->preloadBackgroundMusic(_music);
    EXPECT_TRUE(_audio->isPreloaded(_effect));
    EXPECT_TRUE(_audio->isPreloaded(_music));
    _audio->unloadEffect(_effect);
    EXPECT_FALSE(_audio->isPreloaded(_effect));
    _audio->playBackgroundMusic(_music);
    // With true, stopping also forgets the preloaded data of the track, so no separate unload call
    // is needed for music.
    _audio->stopBackgroundMusic(true);
    EXPECT_FALSE(_audio->isPreloaded(_music));
}

}  // namespace
