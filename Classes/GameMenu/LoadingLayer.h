#pragma once
#include "UIBase/AnimLayer.h"
#include "scenefile/MemberAssigner.h"
#include "scenefile/SelectorResolver.h"

// The screen that covers every switch between game states. It has no logic
// of its own: the flow controller shows it, carries it onto the new scene,
// plays its "Dismiss" timeline and removes it.
class LoadingLayer : public AnimLayer, public engine::SelectorResolver, public engine::MemberAssigner {
public:
    // Built by the scene file's reader, with the reader's animation manager;
    // null when its initialisation fails.
    static LoadingLayer* loadingLayer(engine::SceneReader* reader);
    LoadingLayer();
    bool init() override;

    engine::SEL_MenuHandler onResolveMenuItemSelector(engine::Ref* target, const char* name) override;
    engine::SEL_ControlHandler onResolveControlSelector(engine::Ref* target, const char* name) override;
    // Takes every member and keeps none.
    bool onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) override;
};
