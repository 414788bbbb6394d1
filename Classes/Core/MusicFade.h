#pragma once
#include "actions/Action.h"

// Moves the background-music volume from its value at the start to a target
// over the duration (only while music is on), and may pause the music when
// the action stops, at its end or earlier.
class MusicFade : public engine::ActionInterval {
public:
    static MusicFade* create(float duration, float volume, bool pauseOnComplete);
    bool init(float duration, float volume, bool pauseOnComplete);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    void stop() override;
    MusicFade* clone() const override { return create(_duration, _targetVolume, _pauseOnComplete); }

private:
    float _targetVolume = 0;
    float _startVolume = 0;
    bool _pauseOnComplete = false;
};
