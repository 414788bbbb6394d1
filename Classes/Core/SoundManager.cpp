/*
 * Turns table values into file paths and passes them to the shared audio engine. The player's
 * switches are asked of GameManager when a track or effect is started, while pause, resume and the
 * volume calls go straight to the engine. One shared instance is built on first use and dropped by
 * purgeManager(), after which the next sharedManager() call builds another.
 */
#include "Core/SoundManager.h"

#include <cstdint>

#include "Core/GameManager.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "platform/FileUtils.h"

namespace {

engine::RefPtr<SoundManager>& instance()
{
    static engine::RefPtr<SoundManager> shared;
    return shared;
}

engine::AudioEngine* audio()
{
    return engine::AudioEngine::getInstance();
}

bool isEffectValue(long value)
{
    return value >= 0 && value < SFX_Count;
}

}  // namespace

SoundManager* SoundManager::sharedManager()
{
    // The object is auto-released, so the static RefPtr is what keeps it alive between calls.
    if (!instance()) instance() = engine::createAutoreleased<SoundManager>();
    return instance().get();
}

void SoundManager::purgeManager()
{
    instance() = nullptr;
}

float SoundManager::volumeOfTrack(BGM track)
{
    switch (track) {
    case BGM_MainMenu: return 0.6f;
    case BGM_Story: return 0.7f;
    case BGM_InGameBoss: return 0.8f;
    default: return 0.9f;
    }
}

void SoundManager::playBGM(BGM track)
{
    // This comes before the range check, so a bad track is logged only while music is on.
    if (!GameManager::sharedManager()->isMusicOn()) return;
    if (track < 0 || track >= BGM_Count) {
        engine::log("Play BGM index Error");
        return;
    }
    std::string path = engine::FileUtils::getInstance()->fullPathForFilename(BGMFileNames.at(track));
    audio()->playBackgroundMusic(path, true);
    audio()->setBackgroundMusicVolume(volumeOfTrack(track));
}

void SoundManager::pauseBGM()
{
    audio()->pauseBackgroundMusic();
}

void SoundManager::resumeBGM()
{
    audio()->resumeBackgroundMusic();
}

float SoundManager::getBMGVolume() const
{
    return audio()->getBackgroundMusicVolume();
}

void SoundManager::setBMGVolume(float volume)
{
    audio()->setBackgroundMusicVolume(volume);
}

void SoundManager::playsfx(SFX effect)
{
    if (!isEffectValue(effect)) {
        engine::log("Play SFX index Error");
        return;
    }
    if (GameManager::sharedManager()->isSoundOn()) {
        audio()->playEffect(engine::FileUtils::getInstance()->fullPathForFilename(SFXFileNames.at(effect)));
    }
    // The volume applies to effects as a whole, so it is set on every valid call; otherwise the
    // 0.5 of a number tick would carry over to the next effect.
    audio()->setEffectsVolume(effect == SE_NumberIncrease ? 0.5f : 1.0f);
}

void SoundManager::playsfxInteger(engine::Node* /*node*/, void* data)
{
    long value = static_cast<long>(reinterpret_cast<intptr_t>(data));
    // Checked as a long, before the value is cast to SFX.
    if (!isEffectValue(value)) {
        engine::log("Play SFX index Error");
        return;
    }
    playsfx(static_cast<SFX>(value));
}

float SoundManager::getSFXVolume() const
{
    return audio()->getEffectsVolume();
}

void SoundManager::setSFXVolume(float volume)
{
    audio()->setEffectsVolume(volume);
}
