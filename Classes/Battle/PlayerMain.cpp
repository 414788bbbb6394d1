#include "Battle/PlayerMain.h"

#include "Battle/Item.h"
#include "Battle/Skill.h"
#include "Core/GameManager.h"

PlayerMain* PlayerMain::create()
{
    PlayerMain* player = new PlayerMain();
    player->autorelease();
    return player;
}

PlayerMain::PlayerMain() : itemDevilCardArry(engine::Array::create())
{
    playerType = 0;
}

Item* PlayerMain::getItem(int slot) const
{
    for (engine::Ref* object : *itemDevilCardArry) {
        Item* item = dynamic_cast<Item*>(object);
        if (item && item->itemSelectedPos == slot) return item;
    }
    return nullptr;
}

Item* PlayerMain::getItemFromPokerHand(int hand) const
{
    if (hand < 1) return nullptr;
    return getItem(hand - 1);
}

int PlayerMain::getAttributeTypeFromItem(int hand) const
{
    Item* item = getItemFromPokerHand(hand);
    return item ? GameManager::sharedManager()->getAttributeTypeFromDevilID(item->itemID) : 0;
}

Skill* PlayerMain::getPlayerTalentSkill() const
{
    return playerTalentCard ? playerTalentCard->talentSkill.get() : nullptr;
}

Skill* PlayerMain::getPartnerTalentSkill() const
{
    return partnerTalentCard ? partnerTalentCard->talentSkill.get() : nullptr;
}
