#pragma once
#include "Battle/Effect.h"
#include "base/Geometry.h"

// An effect that also remembers where its ball started.
class EffectEnergyBall : public Effect {
public:
    static EffectEnergyBall* effect();

    engine::Vec2 startPosition;

protected:
    EffectEnergyBall() = default;
};
