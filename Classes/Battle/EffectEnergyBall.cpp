/*
 * Runs init before autorelease; a caller that keeps the effect must retain it.
 */
#include "Battle/EffectEnergyBall.h"

#include "base/Ref.h"

EffectEnergyBall* EffectEnergyBall::effect()
{
    auto* made = new EffectEnergyBall();
    made->init();
    made->autorelease();
    return made;
}
