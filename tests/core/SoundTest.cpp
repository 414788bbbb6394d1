/*
 * Drives the sound manager and the music fade against the audio engine, reading back volumes, the
 * current track and recorded calls. The engine, the sound manager and the music and sound switches
 * are shared by all tests, so the fixture resets them first and turns both switches on again at
 * the end. Fades run as actions on a test stage whose clock the test moves by hand.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "CoreTestSupport.h"
#include "Core/MusicFade.h"
#include "Core/SoundManager.h"
#include "base/Log.h"
#include "scene/Node.h"

namespace {

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Empty stand-ins of the sound files, so the audio engine takes the plays.
        std::string folder = coretest::freshFolder("sounds");
        for (int i = 0; i < BGMFileNames.count; ++i) std::ofstream(folder + BGMFileNames.at(i));
        for (int i = 0; i < SFXFileNames.count; ++i) std::ofstream(folder + SFXFileNames.at(i));
        engine::FileUtils::getInstance()->restoreDefaults();
        engine::FileUtils::getInstance()->setSearchPaths({folder});
        GameManager::sharedManager()->setMusicOn(true);
        GameManager::sharedManager()->setSoundOn(true);
        audio()->stopBackgroundMusic();
        audio()->setBackgroundMusicVolume(1.0f);
        audio()->setEffectsVolume(1.0f);
        // Cleared last, so calls made by the set-up itself are not counted.
        audio()->clearEvents();
    }
    void TearDown() override
    {
        GameManager::sharedManager()->setMusicOn(true);
        GameManager::sharedManager()->setSoundOn(true);
    }
    static engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }
    static int plays(const char* call)
    {
        int count = 0;
        // The comparison adds 1 for a matching call and 0 otherwise.
        for (const auto& event : audio()->events()) count += event.call == call;
        return count;
    }
    SoundManager* sound = SoundManager::sharedManager();
};

}  // namespace

TEST_F(SoundTest, EachTrackLoopsAtItsOwnVolume)
{
    // The volume belongs to the track, not to the order of play: BGM_InGame and BGM_Water both use
    // 0.9.
    struct Case {
        BGM track;
        float volume;
    } cases[] = {{BGM_MainMenu, 0.6f}, {BGM_Story, 0.7f}, {BGM_InGameBoss, 0.8f}, {BGM_InGame, 0.9f}, {BGM_Water, 0.9f}};
    for (const Case& c : cases) {
        sound->playBGM(c.track);
        EXPECT_FLOAT_EQ(sound->getBMGVolume(), c.volume) << BGMFileNames.at(c.track);
        EXPECT_TRUE(audio()->isMusicLooping());
        EXPECT_NE(audio()->currentMusicPath().find(BGMFileNames.at(c.track)), std::string::npos);
    }
}

TEST_F(SoundTest, WithMusicOffATrackLeavesMusicAndVolumeAlone)
{
    GameManager::sharedManager()->setMusicOn(false);
    // Differs from the 0.6 of BGM_MainMenu, so a volume set by the refused play would show.
    sound->setBMGVolume(0.3f);
    sound->playBGM(BGM_MainMenu);
    EXPECT_EQ(audio()->currentMusicPath(), "");
    EXPECT_FLOAT_EQ(sound->getBMGVolume(), 0.3f);
}

TEST_F(SoundTest, EveryEffectSetsTheEffectVolumeEvenWithSoundOff)
{
    // SE_NumberIncrease sets 0.5 and the other effects here set 1.0. With sound off the volume
    // still changes but no play is recorded.
    struct Case {
        bool soundOn;
        SFX effect;
        float volume;
        int played;
    } cases[] = {
        {true, SE_NumberIncrease, 0.5f, 1}, {true, SE_Click, 1.0f, 1},
        {false, SE_NumberIncrease, 0.5f, 0}, {false, SE_GirlAppear, 1.0f, 0},
    };
    for (const Case& c : cases) {
        GameManager::sharedManager()->setSoundOn(c.soundOn);
        audio()->clearEvents();
        sound->playsfx(c.effect);
        EXPECT_FLOAT_EQ(sound->getSFXVolume(), c.volume) << c.effect;
        EXPECT_EQ(plays("playEffect"), c.played) << c.effect;
    }
}

TEST_F(SoundTest, TheNumberTickVolumeStaysUntilTheNextEffect)
{
    sound->playsfx(SE_NumberIncrease);
    // Starting music in between must not touch the effect volume.
    sound->playBGM(BGM_InGame);
    EXPECT_FLOAT_EQ(sound->getSFXVolume(), 0.5f);
    sound->playsfx(SE_Victory);
    EXPECT_FLOAT_EQ(sound->getSFXVolume(), 1.0f);
}

TEST_F(SoundTest, ADelayedEffectOutsideTheTablePlaysNothingAndLogs)
{
    // The index travels as the pointer value itself and is not an address, hence intptr_t, which
    // is as wide as a pointer.
    for (intptr_t value : {intptr_t(46), intptr_t(-1), intptr_t(1000)}) {
        engine::LogCapture log;
        audio()->clearEvents();
        sound->playsfxInteger(nullptr, reinterpret_cast<void*>(value));
        EXPECT_TRUE(log.contains("Play SFX index Error")) << value;
        EXPECT_EQ(plays("playEffect"), 0);
    }
    // A valid index through the same call shows that the refusals came from the value.
    sound->playsfxInteger(nullptr, reinterpret_cast<void*>(intptr_t(SE_Click)));
    EXPECT_EQ(plays("playEffect"), 1);
}

TEST_F(SoundTest, AFadeFromNineTenthsPassesHalfwayAtItsMidpoint)
{
    coretest::Stage stage;
    sound->setBMGVolume(0.9f);
    stage.scene->runAction(MusicFade::create(0.8f, 0.0f, false));
    stage.clock.advance(0.4f + engine::TestClock::FRAME_SECONDS);  // the first step only starts the clock
    // Going from 0.9 to 0 over 0.8 s, 0.4 s of running gives 0.9 * 0.5 = 0.45. The tolerance
    // allows for whole frames.
    EXPECT_NEAR(sound->getBMGVolume(), 0.45f, 0.02f);
    // Runs past the 0.8 s end. The last argument of the fade was false, so the music is silent but
    // not paused.
    stage.clock.advance(0.5f);
    EXPECT_FLOAT_EQ(sound->getBMGVolume(), 0.0f);
    EXPECT_FALSE(audio()->isMusicPaused());
}

TEST_F(SoundTest, APausingFadePausesTheMusicAtItsEndOrWhenStoppedEarly)
{
    // The first round lets the fade finish, the second stops it 0.2 s into its 0.8 s. Both must
    // leave the music paused.
    for (bool stoppedEarly : {false, true}) {
        coretest::Stage stage;
        sound->playBGM(BGM_InGame);
        engine::Action* fade = stage.scene->runAction(MusicFade::create(0.8f, 0.0f, true));
        stage.clock.advance(0.2f);
        EXPECT_FALSE(audio()->isMusicPaused());
        if (stoppedEarly) {
            stage.scene->stopAction(fade);
        } else {
            stage.clock.advance(1.0f);
        }
        EXPECT_TRUE(audio()->isMusicPaused()) << stoppedEarly;
        // The engine outlives the stage, and the next round expects music that is not paused.
        sound->resumeBGM();
    }
}

TEST_F(SoundTest, AFadeWithMusicOffChangesNothingAndAZeroDurationFadeJumps)
{
    coretest::Stage stage;
    sound->setBMGVolume(0.9f);
    GameManager::sharedManager()->setMusicOn(false);
    stage.scene->runAction(MusicFade::create(0.8f, 0.0f, false));
    // Longer than the whole fade, so a fade that was merely late would show as well.
    stage.clock.advance(1.0f);
    EXPECT_FLOAT_EQ(sound->getBMGVolume(), 0.9f);
    GameManager::sharedManager()->setMusicOn(true);
    // A duration of 0 leaves no fraction to step through, so the volume goes straight to 0.2.
    stage.scene->runAction(MusicFade::create(0.0f, 0.2f, false));
    stage.clock.advanceFrames(2);
    EXPECT_FLOAT_EQ(sound->getBMGVolume(), 0.2f);
}
