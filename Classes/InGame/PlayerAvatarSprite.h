#pragma once
#include "UIBase/AnimSprite.h"

// The hero's battle avatar. This first form is what scene files and the base
// layers need; its behaviour comes with its own screen.
class PlayerAvatarSprite : public AnimSprite {
public:
    // Built by a scene file's reader, with the reader's animation manager.
    static PlayerAvatarSprite* playerAvatarSprite(engine::SceneReader* reader);
    // Reads the avatar's own scene file; null when it cannot be read.
    static PlayerAvatarSprite* playerAvatarSprite(const char* file);
    // Preloads the avatars' sheet "hero.plist".
    PlayerAvatarSprite();
    void setAntiAliasTexParameters();

    // 0: the battle's static picture moved by code; 1: switch to the scene
    // file's own sequences at the next action; 3: scene sequences.
    int avatarAnimMode = 0;
};
