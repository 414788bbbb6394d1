/*
 * Fades the background music volume in a straight line to a target over the action's duration, and
 * can pause the music when the action stops.
 */
#include "Core/MusicFade.h"

#include "Core/GameManager.h"
#include "Core/SoundManager.h"

MusicFade* MusicFade::create(float duration, float volume, bool pauseOnComplete)
{
    return engine::createAutoreleased<MusicFade>(duration, volume, pauseOnComplete);
}

bool MusicFade::init(float duration, float volume, bool pauseOnComplete)
{
    _targetVolume = volume;
    _pauseOnComplete = pauseOnComplete;
    return initWithDuration(duration);
}

void MusicFade::startWithTarget(engine::Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read at start rather than at creation, so the fade begins from the volume then in force.
    _startVolume = SoundManager::sharedManager()->getBMGVolume();
}

void MusicFade::update(float t)
{
    if (!GameManager::sharedManager()->isMusicOn()) return;
    // From 0.8 to 0.2, t = 0.5 sets 0.5.
    SoundManager::sharedManager()->setBMGVolume(_startVolume + (_targetVolume - _startVolume) * t);
}

void MusicFade::stop()
{
    if (_pauseOnComplete) SoundManager::sharedManager()->pauseBGM();
    ActionInterval::stop();
}
