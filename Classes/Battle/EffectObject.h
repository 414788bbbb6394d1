#pragma once
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "scene/Node.h"

// The one-shot battle animations the battle screen plays by id; 7, 9, 10
// and 11 play nothing.
enum animationEffect {
    animationEffect_None = 0,
    animationEffect_Poison = 1,
    animationEffect_TreasureBoxClosed = 2,
    animationEffect_CardCatch = 3,
    animationEffect_Firefly = 4,
    animationEffect_FireflyInverse = 5,
    animationEffect_TreasureBox = 6,
    animationEffect_StopCard = 8,
    animationEffect_FireflyCatch = 12,
    animationEffect_CircleLight = 13,
};

// One queued one-shot animation: which, on which node, into which layer.
// Holds a counted reference on its target and its layer.
class effectObject : public engine::Ref {
public:
    // A new auto-released record.
    static effectObject* create(animationEffect id, engine::Node* target, engine::Node* layer);
    bool init(animationEffect id, engine::Node* target, engine::Node* layer);

    virtual engine::Node* getEffectTarget() const { return _target.get(); }
    virtual void setEffectTarget(engine::Node* target) { _target = target; }
    virtual engine::Node* getEffectLayer() const { return _layer.get(); }
    virtual void setEffectLayer(engine::Node* layer) { _layer = layer; }

    void setEffectId(animationEffect id) { _id = id; }
    animationEffect getEffectId() const { return _id; }

private:
    animationEffect _id = animationEffect_None;
    engine::RefPtr<engine::Node> _target;
    engine::RefPtr<engine::Node> _layer;
};
