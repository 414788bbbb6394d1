#pragma once
#include "UIBase/AnimSprite.h"
#include "base/RefPtr.h"
#include "scenefile/MemberAssigner.h"
#include "scenefile/SelectorResolver.h"

class CardSprite;
namespace engine {
class LabelBMFont;
class Sprite;
}

// A card with a shine and a mana number that scene files can hold; it binds
// its three parts and has no behaviour of its own.
class TowerDevilCardSprite : public AnimSprite, public engine::SelectorResolver, public engine::MemberAssigner {
public:
    // Built by a scene file's reader, with the reader's animation manager; null when it cannot be set up.
    static TowerDevilCardSprite* towerDevilCardSprite(engine::SceneReader* reader);
    void startUp() {}

    engine::SEL_MenuHandler onResolveMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }
    engine::SEL_ControlHandler onResolveControlSelector(engine::Ref*, const char*) override { return nullptr; }
    // A part of another kind raises the "Assert error" box and stays empty; other names are ignored.
    bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberName, engine::Node* node) override;

    engine::RefPtr<CardSprite> cardSprite;
    engine::RefPtr<engine::Sprite> shineEffectSprite;
    engine::RefPtr<engine::LabelBMFont> cardManaLabel;
};
