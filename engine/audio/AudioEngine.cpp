/*
 * Keeps the state of one music track and a set of effect ids, and logs calls as events instead of
 * producing sound. Play and preload calls first check that the file exists; the other calls change
 * the state without touching files. Each event carries the volume in force, already clamped, and
 * record appends it to a list that grows until clearEvents or end. The single instance is created
 * on first use and lives until end.
 */
#include "audio/AudioEngine.h"

#include <algorithm>
#include <cmath>
#include "base/Log.h"
#include "platform/FileUtils.h"

namespace engine {
namespace {

AudioEngine* sharedEngine = nullptr;

float clampedVolume(float volume)
{
    // std::clamp would hand NaN back, since its comparisons with NaN are false, so NaN is turned
    // into silence first.
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

AudioEngine* AudioEngine::getInstance()
{
    if (!sharedEngine) {
        sharedEngine = new AudioEngine();
    }
    return sharedEngine;
}

// Pointers from an earlier getInstance dangle after this; the next getInstance builds a fresh
// engine with default volumes. Calling it with no engine is harmless, as deleting null does
// nothing.
void AudioEngine::end()
{
    delete sharedEngine;
    sharedEngine = nullptr;
}

bool AudioEngine::fileExists(const std::string& path)
{
    // Remembered by FileUtils: effects are checked at every play.
    return FileUtils::getInstance()->isRegularFile(path);
}

void AudioEngine::record(const char* call, const std::string& path, float volume, bool loop, unsigned int id,
                         bool played)
{
    _events.push_back(AudioEvent{call, path, volume, loop, id, played});
}

void AudioEngine::preloadBackgroundMusic(const std::string& path)
{
    // A failed preload leaves only a log line, while a failed play is also recorded, with played
    // false.
    if (!fileExists(path)) {
        log("AudioEngine: cannot preload %s: no such file", path.c_str());
        return;
    }
    _preloaded.insert(path);
    record("preloadBackgroundMusic", path, _musicVolume);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    // A missing file returns before any state changes, so the track already playing goes on.
    if (!fileExists(path)) {
        log("AudioEngine: cannot play %s: no such file", path.c_str());
        record("playBackgroundMusic", path, _musicVolume, loop, 0, false);
        return;
    }
    // A new track replaces the one playing, as on a device.
    _musicPath = path;
    _musicLoop = loop;
    _musicPaused = false;
    record("playBackgroundMusic", path, _musicVolume, loop, 0, true);
}

void AudioEngine::stopBackgroundMusic(bool releaseData)
{
    // The event and the erase below both need _musicPath, so it is cleared only after them.
    record("stopBackgroundMusic", _musicPath, _musicVolume);
    if (releaseData) {
        _preloaded.erase(_musicPath);
    }
    _musicPath.clear();
    _musicLoop = false;
    _musicPaused = false;
}

void AudioEngine::pauseBackgroundMusic()
{
    record("pauseBackgroundMusic", _musicPath, _musicVolume);
    // With no track there is nothing to pause, so the flag stays false.
    _musicPaused = !_musicPath.empty();
}

void AudioEngine::resumeBackgroundMusic()
{
    record("resumeBackgroundMusic", _musicPath, _musicVolume);
    _musicPaused = false;
}

bool AudioEngine::isBackgroundMusicPlaying() const
{
    return !_musicPath.empty() && !_musicPaused;
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    _musicVolume = clampedVolume(volume);
    record("setBackgroundMusicVolume", _musicPath, _musicVolume);
}

unsigned int AudioEngine::playEffect(const std::string& path, bool loop)
{
    if (!fileExists(path)) {
        log("AudioEngine: cannot play %s: no such file", path.c_str());
        record("playEffect", path, _effectsVolume, loop, 0, false);
        return 0;
    }
    unsigned int id = _nextEffectId++;
    // Unsigned overflow brings the counter to 0 after the largest id; it is moved to 1 before
    // another call can hand it out.
    if (_nextEffectId == 0) {
        _nextEffectId = 1;  // 0 always means "nothing played"
    }
    _effects.insert(id);
    record("playEffect", path, _effectsVolume, loop, id, true);
    return id;
}

void AudioEngine::stopEffect(unsigned int id)
{
    record("stopEffect", "", _effectsVolume, false, id);
    // Erasing an id that is not in the set changes nothing, so 0 or an already stopped id is
    // harmless, though still recorded.
    _effects.erase(id);
}

void AudioEngine::stopAllEffects()
{
    record("stopAllEffects", "", _effectsVolume);
    _effects.clear();
    // Lifting the pause here keeps effects played later from counting as paused.
    _effectsPaused = false;
}

void AudioEngine::pauseAllEffects()
{
    record("pauseAllEffects", "", _effectsVolume);
    _effectsPaused = true;
}

void AudioEngine::resumeAllEffects()
{
    record("resumeAllEffects", "", _effectsVolume);
    _effectsPaused = false;
}

void AudioEngine::setEffectsVolume(float volume)
{
    _effectsVolume = clampedVolume(volume);
    record("setEffectsVolume", "", _effectsVolume);
}

void AudioEngine::preloadEffect(const std::string& path)
{
    if (!fileExists(path)) {
        log("AudioEngine: cannot preload %s: no such file", path.c_str());
        return;
    }
    _preloaded.insert(path);
    record("preloadEffect", path, _effectsVolume);
}

void AudioEngine::unloadEffect(const std::string& path)
{
    _preloaded.erase(path);
    record("unloadEffect", path, _effectsVolume);
}

}  // namespace engine
