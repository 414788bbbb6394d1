/*
 * Builds the card sprite from a scene reader, then takes its card, shine and mana label by name as
 * the reader offers them.
 */
#include "InGame/TowerDevilCardSprite.h"

#include <cstring>

#include "Core/GameAssert.h"
#include "Deck/CardSprite.h"
#include "UIBase/SceneMember.h"
#include "labels/LabelBMFont.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
constexpr const char* kSource = "Classes/InGame/TowerDevilCardSprite";
}  // namespace

TowerDevilCardSprite* TowerDevilCardSprite::towerDevilCardSprite(SceneReader* reader)
{
    auto* sprite = new TowerDevilCardSprite();
    // autorelease comes only after success, so a failed sprite can be deleted here without the
    // pool releasing it a second time.
    if (!sprite->initWithReader(reader)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool TowerDevilCardSprite::onAssignCCBMemberVariable(Ref*, const char* memberName, Node* node)
{
    if (!memberName) return true;
    // Stays true for names not listed below, so they raise no assertion.
    bool bound = true;
    if (std::strcmp(memberName, "cardSprite") == 0) bound = bindSceneMember(cardSprite, node);
    else if (std::strcmp(memberName, "shineEffectSprite") == 0) bound = bindSceneMember(shineEffectSprite, node);
    else if (std::strcmp(memberName, "cardManaLabel") == 0) bound = bindSceneMember(cardManaLabel, node);
    GAME_ASSERT(bound, kSource);
    return true;
}
