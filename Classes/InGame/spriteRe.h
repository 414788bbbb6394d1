#pragma once
#include <string>

#include "sprites/Sprite.h"

// A sprite that carries the frame delay of its own frame animation (the
// healing, explosion and rage frames of the battle).
class spriteRe : public engine::Sprite {
public:
    // From a sprite-sheet frame; null when the frame is not in the cache.
    static spriteRe* create(const std::string& frameName);
    ~spriteRe() override;

    void setDelayPerUnit(float delay) { _delayPerUnit = delay; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    // Logs the count before and after ("%d to %d"), then takes a reference.
    void retainLogged();

private:
    float _delayPerUnit = 0;
};
