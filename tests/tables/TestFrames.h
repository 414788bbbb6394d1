#pragma once
#include <string>

#include "sprites/Sprite.h"
#include "sprites/SpriteFrame.h"
#include "sprites/SpriteFrameCache.h"
#include "textures/Image.h"
#include "textures/Texture2D.h"

namespace tabletest {

// Puts a plain frame of the given size under the name in the frame cache.
inline void addFrame(const std::string& name, int width, int height)
{
    engine::Texture2D* texture = engine::Texture2D::createWithImage(engine::Image::createFilled(width, height, 9, 9, 9, 255));
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, float(width), float(height))), name);
}

inline bool shows(engine::Sprite* sprite, const std::string& name)
{
    return sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->spriteFrameByName(name));
}

}  // namespace tabletest
