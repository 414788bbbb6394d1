#pragma once
#include "base/RefPtr.h"
#include "scene/Node.h"

class Skill;

// An owned card: a devil card or an element card of the player.
class Item : public engine::Node {
public:
    static Item* create();
    ~Item() override;

    int itemID = -1;
    int itemUniqueID = -1;
    int itemType = 0;  // 1 devil card, 2 element card
    int itemSelectedPos = -1;  // team slot 0..5, -1 not equipped
    int itemImprisonedTurns = 0;
    engine::RefPtr<Skill> attackSkill;
    engine::RefPtr<Skill> talentSkill;

private:
    Item() = default;
};
