#pragma once

// Hears that the player dismissed the hero level-up result.
class LevelUpHeroEventHandler {
public:
    virtual ~LevelUpHeroEventHandler() = default;
    virtual void levelUpHeroAnimCompleted() {}
};
