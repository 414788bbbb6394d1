#pragma once
#include "UIBase/AnimLayer.h"
#include "base/RefPtr.h"
#include "scenefile/MemberAssigner.h"
#include "scenefile/SelectorResolver.h"

namespace engine {
class LabelBMFont;
class Layer;
}

// A panel of devil-card and damage labels that scene files can hold; no
// screen shows it yet, so it binds its parts and does nothing else.
class PlayerStatLayer : public AnimLayer, public engine::SelectorResolver, public engine::MemberAssigner {
public:
    // Null when the layer cannot be set up.
    static PlayerStatLayer* create();
    bool init() override;
    void loadCDDetail() {}

    engine::SEL_MenuHandler onResolveMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }
    engine::SEL_ControlHandler onResolveControlSelector(engine::Ref*, const char*) override { return nullptr; }
    // A part of another kind raises the "Assert error" box and stays empty; other names are ignored.
    bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberName, engine::Node* node) override;

    engine::RefPtr<engine::Layer> devilCardSpriteLayer;
    engine::RefPtr<engine::Layer> devilCardCDLabelLayer;
    engine::RefPtr<engine::Layer> pokerHandDmgLabelLayer;
    engine::RefPtr<engine::LabelBMFont> comboDmgLabel;
};
