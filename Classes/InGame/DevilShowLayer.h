#pragma once
#include "UIBase/AnimLayer.h"
#include "base/RefPtr.h"
#include "scenefile/MemberAssigner.h"
#include "scenefile/SelectorResolver.h"

namespace engine {
class LabelTTF;
class Sprite;
}

// The short overlay that introduces the devil cards placed in the bottom
// row before their skills are cast: one slot per card, up to three, shown
// by the scene file's sequences "Devil1" to "Devil3", chained on their
// completion, each closed by its "End" sequence. When the last one ends the
// layer hands the turn back to the battle layer's skill check, once.
class DevilShowLayer : public AnimLayer, public engine::SelectorResolver, public engine::MemberAssigner {
public:
    // Built by a scene file's reader: the reader's manager, with this layer
    // as its completion listener.
    static DevilShowLayer* devilShowLayer(engine::SceneReader* reader);
    DevilShowLayer();
    ~DevilShowLayer() override;
    bool init() override;

    engine::SEL_MenuHandler onResolveMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }
    engine::SEL_ControlHandler onResolveControlSelector(engine::Ref*, const char*) override { return nullptr; }
    bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberName, engine::Node* node) override;

    // Fills slot 0, 1 or 2 for a devil card: background by its attribute,
    // its attack skill's name, its detail picture (downloaded copy first).
    void setDevilSprite(int slot, int devilId);
    // Sequences whose name lacks "End" start with SE_Ulti_New.
    void runAnimations(const char* name, float delay) override;
    using AnimLayer::runAnimations;
    void completedAnimationSequenceNamed(const char* name) override;

    static constexpr int kSlotCount = 3;
    // Pause between two chained sequences.
    static constexpr float kChainDelay = 0.01f;

    int devilCount = 0;
    engine::RefPtr<engine::Sprite> devilBg[kSlotCount];
    engine::RefPtr<engine::Sprite> devilSprite[kSlotCount];
    engine::RefPtr<engine::LabelTTF> devilQuoteLabel[kSlotCount];

private:
    void handOver();

    bool _handedOver = false;
};
