/*
 * Creates autoreleased sprites from cached frames and offers a retain that logs the reference
 * count as it changes.
 */
#include "InGame/spriteRe.h"

#include "base/Log.h"

spriteRe* spriteRe::create(const std::string& frameName)
{
    auto* sprite = new spriteRe();
    if (!sprite->initWithSpriteFrameName(frameName)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

spriteRe::~spriteRe() = default;

void spriteRe::retainLogged()
{
    const int before = static_cast<int>(retainCount());
    engine::log("%d to %d", before, before + 1);
    retain();
}
