#pragma once
#include "Battle/Player.h"
#include "base/Array.h"
#include "base/RefPtr.h"

class Item;
class Skill;

// The hero side: the hero with its team of devil cards (slots 0 leader,
// 1..4 the others, 5 the partner lent by a friend).
class PlayerMain : public Player {
public:
    static PlayerMain* create();

    // The equipped devil cards.
    engine::Array* getItemDevilCardArry() const { return itemDevilCardArry; }
    // The equipped card in a team slot, or null.
    Item* getItem(int slot) const;
    // Hand k (1..5) triggers the card of slot k - 1; no hand finds none.
    Item* getItemFromPokerHand(int hand) const;
    // The element of the card a hand triggers, 0 when there is none.
    int getAttributeTypeFromItem(int hand) const;
    Skill* getPlayerTalentSkill() const;
    Skill* getPartnerTalentSkill() const;

    engine::RefPtr<engine::Array> itemDevilCardArry;
    engine::RefPtr<Item> playerTalentCard;
    engine::RefPtr<Item> partnerTalentCard;

private:
    PlayerMain();
};
