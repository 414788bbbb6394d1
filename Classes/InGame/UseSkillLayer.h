#pragma once
#include "UIBase/AnimLayer.h"
#include "base/RefPtr.h"
#include "scenefile/MemberAssigner.h"
#include "scenefile/SelectorResolver.h"

class CardSprite;
namespace engine {
class LabelTTF;
}

// The skill-use overlay: the name, description and cooldown of the hero's
// active skill or of an equipped devil card, with the card's picture. The
// battle layer fills it and owns its buttons ("runSkillAction",
// "removeUseSkillLayer"); the overlay binds its own labels.
class UseSkillLayer : public AnimLayer, public engine::SelectorResolver, public engine::MemberAssigner {
public:
    // Null when the layer cannot be set up.
    static UseSkillLayer* create();
    UseSkillLayer();
    ~UseSkillLayer() override;
    bool init() override;
    // Fills the window and puts the card picture at (50, 400), anchored at its lower left.
    void loadLayout();

    engine::SEL_MenuHandler onResolveMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }
    engine::SEL_ControlHandler onResolveControlSelector(engine::Ref*, const char*) override { return nullptr; }
    // A label of another kind raises the "Assert error" box and stays empty; other names are ignored.
    bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberName, engine::Node* node) override;

    engine::RefPtr<engine::LabelTTF> skillNameLabel;
    engine::RefPtr<engine::LabelTTF> skillDesLabel;
    engine::RefPtr<engine::LabelTTF> skillCDLabel;
    engine::RefPtr<CardSprite> skillCardSprite;
    bool isHeroSkill = false;
    int skillItemPos = -1;  // the team slot of the devil card shown
};
