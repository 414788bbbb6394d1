/*
 * Tracks an effect's nodes by slot and tells from their running actions when it has finished.
 */
#include "Battle/Effect.h"

#include "base/Ref.h"

Effect* Effect::effect()
{
    auto* made = new Effect();
    made->init();
    made->autorelease();
    return made;
}

bool Effect::isRemoveable() const
{
    // A held or debuff-linked effect stays even when its nodes are idle; without these flags, one
    // with no nodes is removable at once.
    if (isHold || linkedDebuff != 0) return false;
    for (const engine::RefPtr<engine::Node>& node : _nodes) {
        if (node && node->getNumberOfRunningActions() > 0) return false;
    }
    return true;
}

void Effect::stopAllActions()
{
    for (const engine::RefPtr<engine::Node>& node : _nodes) {
        if (node) node->stopAllActions();
    }
}

void Effect::cleanEffect()
{
    for (engine::RefPtr<engine::Node>& node : _nodes) {
        if (!node) continue;
        // The slot's reference is dropped only after this call, so the node outlives its removal
        // from the parent.
        node->removeFromParentAndCleanup(true);
        node = nullptr;
    }
}

engine::Node* Effect::getEffectNode(int slot) const
{
    // Slots 1 to 5 map to array indexes 0 to 4.
    return slot >= 1 && slot <= SLOT_COUNT ? _nodes[slot - 1].get() : nullptr;
}

void Effect::setEffectNode(int slot, engine::Node* node)
{
    if (slot >= 1 && slot <= SLOT_COUNT) _nodes[slot - 1] = node;
}
