#pragma once
#include "base/RefPtr.h"
#include "scene/Node.h"

// The kind of a record in the battle's effect list (the numbers are stored and compared).
enum EffectType {
    EffectType_None = 0,
    EffectType_Damage = 1,
    EffectType_DamageThunder = 2,
    EffectType_DamageWood = 3,
    EffectType_DamageFire = 4,
    EffectType_DamageWater = 5,
    EffectType_Heal = 6,
    EffectType_Discard = 16,
    EffectType_Explosion = 19,
    EffectType_Particle = 23,
    EffectType_AvatarShineBack = 24,
    EffectType_DevilAttack = 25,
    EffectType_Web = 26,
    EffectType_CrystalStarShine = 28,
    EffectType_AbsorbCrystal = 29,
    EffectType_AbsorbCrystalShine = 30,
    EffectType_DevilMessage = 35,
    EffectType_PictureWord = 37,
    EffectType_SkillEnergyBall = 38,
    EffectType_PopUpWord = 39,
    EffectType_AttributeCrystal = 40,
    EffectType_FloatingWord = 41,
};

// A damage effect that also plays the poison animation on its target.
enum AttackEffectType { AttackEffectType_None = 0, AttackEffectType_Poison = 1 };

// One live visual effect of the battle screen's effect list: up to five
// nodes of the scene graph and the flags that keep it alive. A node only for
// its reference counting; never added to a scene itself. The record keeps a
// reference on its nodes: a node that leaves with another (a banner's text
// with its background) is never read after it is gone.
class Effect : public engine::Node {
public:
    static constexpr int SLOT_COUNT = 5;

    // A new auto-released effect with empty slots and every flag clear.
    static Effect* effect();

    // Free to go: not held, no linked debuff, and no slot node still running an action.
    bool isRemoveable() const;
    void stopAllActions();
    // Takes every slot node out of its parent, with cleanup; empty slots are skipped.
    void cleanEffect();

    using engine::Node::update;
    // Called every frame while the effect is not removable; nothing here.
    virtual void update() {}

    // Slots count from 1 like the effect builders name them; outside 1..5 reads null and sets nothing.
    engine::Node* getEffectNode(int slot) const;
    void setEffectNode(int slot, engine::Node* node);

    int effectType = 0;
    bool isUpdate = false;
    bool isHold = false;
    int linkedDebuff = 0;  // a DebuffType, 0 for none

protected:
    Effect() = default;

private:
    engine::RefPtr<engine::Node> _nodes[SLOT_COUNT];
};
