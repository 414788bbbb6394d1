#pragma once
#include "UIBase/AnimSprite.h"
#include "base/RefPtr.h"
#include "scenefile/MemberAssigner.h"
#include "scenefile/SelectorResolver.h"

namespace engine {
class LabelBMFont;
}

// A devil picture with its attack-skill label that scene files may name;
// nothing fills or reads it beyond binding its members.
class DevilCardBarSprite : public AnimSprite, public engine::SelectorResolver, public engine::MemberAssigner {
public:
    // Built by a scene file's reader, with the reader's animation manager.
    static DevilCardBarSprite* devilCardBarSprite(engine::SceneReader* reader);

    engine::SEL_MenuHandler onResolveMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }
    engine::SEL_ControlHandler onResolveControlSelector(engine::Ref*, const char*) override { return nullptr; }
    bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberName, engine::Node* node) override;

    engine::RefPtr<engine::Sprite> devilSprite;
    engine::RefPtr<engine::LabelBMFont> devilAttackSkillLabel;
};
