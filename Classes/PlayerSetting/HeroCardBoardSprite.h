#pragma once
#include "UIBase/AnimSprite.h"
#include "base/RefPtr.h"
#include "scenefile/MemberAssigner.h"
#include "scenefile/SelectorResolver.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

// One hero board of the hero pager, read from "HeroCardBoardSprite.ccbi":
// the hero's name, icon (dark while locked) and lock mark, and up to four
// stars for each of HP, ATK and REC. It has no buttons.
class HeroCardBoardSprite : public AnimSprite, public engine::SelectorResolver, public engine::MemberAssigner {
public:
    // Built by a scene file's reader, with the reader's animation manager.
    static HeroCardBoardSprite* heroCardBoardSprite(engine::SceneReader* reader);
    // Reads a board scene file; null when it cannot be read.
    static HeroCardBoardSprite* heroCardBoardSprite(const char* file);
    HeroCardBoardSprite();
    ~HeroCardBoardSprite() override;
    bool init() override;

    void setHPBuffIcon(int count);
    void setATKBuffIcon(int count);
    void setRECBuffIcon(int count);
    // The node's stars tagged 0 to 3: star i shows while i < count.
    static void setBuffIcon(engine::Node* node, int count);
    void setLockedHero(bool locked, int heroType);

    engine::SEL_MenuHandler onResolveMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }
    engine::SEL_ControlHandler onResolveControlSelector(engine::Ref*, const char*) override { return nullptr; }
    bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberName, engine::Node* node) override;

    engine::RefPtr<engine::LabelTTF> heroCardName;
    engine::RefPtr<engine::Sprite> heroCardLock;
    engine::RefPtr<engine::Sprite> heroIconSpriteNew;
    engine::RefPtr<engine::Node> heroCardHPBuffNode, heroCardATKBuffNode, heroCardRECBuffNode;
    // A HeroCardType; the room finds a board by it.
    int heroCardType = 0;
};
