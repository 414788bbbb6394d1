#pragma once
#include "Core/GameConstants.h"
#include "base/Ref.h"

namespace engine {
class Node;
}

// Plays the background music and the sound effects by their table values,
// only while the player's music or sound switch is on.
class SoundManager : public engine::Ref {
public:
    static SoundManager* sharedManager();
    static void purgeManager();

    // Loops the track and sets its volume; nothing at all when music is off.
    void playBGM(BGM track);
    void pauseBGM();
    void resumeBGM();
    float getBMGVolume() const;
    void setBMGVolume(float volume);

    // Plays the effect once when sound is on, then always sets the effect
    // volume (0.5 for SE_NumberIncrease, 1.0 otherwise). A value outside the
    // table plays nothing and logs "Play SFX index Error".
    void playsfx(SFX effect);
    // Delayed-call form: the call's data is the effect's value.
    void playsfxInteger(engine::Node* node, void* data);
    float getSFXVolume() const;
    void setSFXVolume(float volume);

    static float volumeOfTrack(BGM track);

    bool init() { return true; }
};
