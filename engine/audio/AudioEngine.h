#pragma once
#include <set>
#include <string>
#include <vector>

namespace engine {

// One thing the audio engine was asked to do, as the headless backend keeps it.
struct AudioEvent {
    std::string call;  // "playBackgroundMusic", "playEffect", "stopEffect", ...
    std::string path;  // the file, for calls that take one
    float volume = 0;  // music or effects volume in force at the call
    bool loop = false;
    unsigned int id = 0;  // effect id, for effect calls
    bool played = false;  // for plays: false when the file was missing
};

// Background music (one track) and sound effects (many, each with an id).
// Headless, nothing is heard: every call is recorded with its path and the
// volume in force, so tests can read what would play. Paths are full paths;
// a missing file is logged and plays nothing. Volumes are kept in [0, 1].
// Main thread only.
class AudioEngine {
public:
    static AudioEngine* getInstance();
    // Stops everything and forgets the state and the record.
    static void end();

    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // True while a track plays and is not paused.
    bool isBackgroundMusicPlaying() const;
    float getBackgroundMusicVolume() const { return _musicVolume; }
    void setBackgroundMusicVolume(float volume);

    // Answers the new effect's id, or 0 when nothing plays (missing file).
    unsigned int playEffect(const std::string& path, bool loop = false);
    void stopEffect(unsigned int id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    float getEffectsVolume() const { return _effectsVolume; }
    void setEffectsVolume(float volume);
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);

    // What the headless backend recorded, oldest first.
    const std::vector<AudioEvent>& events() const { return _events; }
    void clearEvents() { _events.clear(); }
    // The track playing or paused ("" when none), and whether it loops.
    const std::string& currentMusicPath() const { return _musicPath; }
    bool isMusicLooping() const { return _musicLoop; }
    bool isMusicPaused() const { return _musicPaused; }
    // Ids of the effects still playing; a non-looping effect ends only when
    // stopped, since a headless backend has no clock of its own.
    const std::set<unsigned int>& playingEffects() const { return _effects; }
    bool areEffectsPaused() const { return _effectsPaused; }
    bool isPreloaded(const std::string& path) const { return _preloaded.count(path) > 0; }

private:
    AudioEngine() = default;
    void record(const char* call, const std::string& path, float volume, bool loop = false, unsigned int id = 0,
                bool played = false);
    static bool fileExists(const std::string& path);

    float _musicVolume = 1;
    float _effectsVolume = 1;
    std::string _musicPath;
    bool _musicLoop = false;
    bool _musicPaused = false;
    std::set<unsigned int> _effects;
    bool _effectsPaused = false;
    unsigned int _nextEffectId = 1;
    std::set<std::string> _preloaded;
    std::vector<AudioEvent> _events;
};

}  // namespace engine
