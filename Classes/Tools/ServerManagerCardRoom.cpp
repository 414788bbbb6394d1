// ServerManager: the card-room requests: upgrade, evolution, sale, the team
// upload, hero unlock and level-up. The answers go to the card room the hub
// holds (and the evolution through the player-setting handler).
#include "Tools/ServerManager.h"

#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "Core/HeroCard.h"
#include "Core/RecordStoreManager.h"
#include "GameMenu/GameMenuLayer.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "base/Log.h"
#include "base/Number.h"

namespace {

using Value = rapidjson::Value;

// Null when there is no hub, and passes on whatever the hub holds otherwise, so callers test it.
// Each answer asks anew instead of keeping the pointer from the request, since the player may have
// left the room in between.
PlayerSettingLayer* cardRoom()
{
    GameMenuLayer* hub = GameLayerFlowController::sharedManager()->_gameMenuLayer;
    return hub ? hub->getPlayerSettingLayer() : nullptr;
}

// Fetch it again after refreshPlayerItemArrayByResData rather than holding it across the call, as
// the refresh rebuilds the list.
engine::Array* ownedCards() { return GameManager::sharedManager()->getPlayerData()->getPlayerItemArray(); }

// Takes the new total from the server, not a difference.
void setGold(int gold) { GameManager::sharedManager()->getGameData()->gold = gold; }

}  // namespace

// ---- requests ----------------------------------------------------------------------------

std::string ServerManager::joinedUniqueIds(const std::function<bool(Item*)>& picks)
{
    // The caller's test decides which cards count, and the ids keep the order of the owned list.
    // Cards 4, 9 and 15 with 9 not picked give "4,15". No match gives an empty string, which the
    // callers' brackets turn into an empty JSON list.
    std::string joined;
    for (engine::Ref* object : *ownedCards()) {
        auto* card = dynamic_cast<Item*>(object);
        // The cast is tested first, so picks never receives a null card.
        if (!card || !picks(card)) continue;
        joined = joined.empty() ? engine::formatString("%d", card->itemUniqueID)
                                : engine::formatString("%s,%d", joined.c_str(), card->itemUniqueID);
    }
    return joined;
}

std::string ServerManager::equipmentArrayText()
{
    // Cards 7 at position 0 and 12 at position 2 give [{"itemUid": 7, "selectedPos": 0} ,
    // {"itemUid": 12, "selectedPos": 2} ]; no card gives []. The first flag keeps the comma away
    // from the first entry.
    std::string text = "[";
    bool first = true;
    for (engine::Ref* object : *GameManager::sharedManager()->getPlayerSelectedItemEquipmentArry()) {
        // Unlike the dynamic_cast in joinedUniqueIds, this cast is unchecked: the
        // selected-equipment array must hold nothing but Item objects.
        auto* card = static_cast<Item*>(object);
        text = engine::formatString(first ? "%s{\"itemUid\": %d, \"selectedPos\": %d} "
                                          : "%s, {\"itemUid\": %d, \"selectedPos\": %d} ",
                                    text.c_str(), card->itemUniqueID, card->itemSelectedPos);
        first = false;
    }
    text = engine::formatString("%s]", text.c_str());
    engine::log("equiment art str: %s", text.c_str());
    return text;
}

void ServerManager::playerSetting_upgradeDevilCard()
{
    engine::log("ServerManager::playerSetting_upgradeDevilCard()");
    Item* upgrading = GameManager::sharedManager()->getUpgradingItem();
    if (!upgrading) {
        engine::log("no card is being upgraded; nothing sent");
        return;
    }
    // Remembered for the completion, which falls back on this card when the room is gone or no
    // longer has an upgrading card of its own.
    _upgradingItemInFlight = upgrading;
    // A card is a feeder when its itemElementPos is 0 or more; a negative position means it was
    // not chosen. With card 31 upgraded by 4 and 15 the request reads { "upgradingItem" : 31,
    // "upgradeElementAry" : [4,15]}.
    const std::string feeders = joinedUniqueIds([](Item* card) { return card->itemElementPos >= 0; });
    setCurrentRequest("playerSetting_upgradeDevilCard",
                      engine::formatString("{ \"upgradingItem\" : %d, \"upgradeElementAry\" : [%s]}",
                                           upgrading->itemUniqueID, feeders.c_str()));
    doHttpAction();
}

void ServerManager::playerSetting_devilEvolution(Item* item)
{
    engine::log("ServerManager::playerSetting_devilEvolution()");
    if (!item) {
        engine::log("no card to evolve; nothing sent");
        return;
    }
    // Stored before sending because the completion takes the card from here to hand it to the
    // handler; it does not look for it in the answer.
    setCurEvolveItem(item);
    setCurrentRequest("playerSetting_devilEvolution", engine::formatString("{\"itemUid\" : %d}", item->itemUniqueID));
    doHttpAction();
}

void ServerManager::playerSetting_sellItem()
{
    engine::log("ServerManager::playerSetting_sellItem()");
    // The same walk as for the feeders, with itemSellingPos as the mark: 0 or more is for sale,
    // below 0 is kept.
    const std::string sold = joinedUniqueIds([](Item* card) { return card->itemSellingPos >= 0; });
    setCurrentRequest("playerSetting_sellItem", engine::formatString("{ \"sellItemAry\": [ %s ] }", sold.c_str()));
    doHttpAction();
}

void ServerManager::playerSetting_synchronizePlayerDevilData()
{
    engine::log("ServerManager::playerSetting_synchronizePlayerDevilData()");
    // Having no selected hero does not stop the upload: type and level then go out as 0 and the
    // equipment is sent all the same.
    HeroCard* hero = GameManager::sharedManager()->getPlayerSelectedHeroCard();
    setCurrentRequest("playerSetting_synchronizePlayerDevilData",
                      engine::formatString("{ \"curSelectedHero\": %d, \"curSelectedHeroLevel\": %d, \"equipmentAry\": %s }",
                                           hero ? hero->heroCardType : 0, hero ? hero->heroCardCurLevel : 0,
                                           equipmentArrayText().c_str()));
    doHttpAction();
}

void ServerManager::playerSetting_unlockHero(int heroCardType)
{
    engine::log("ServerManager::playerSetting_unlockHero()");
    // Only the type is sent. The gem balance and the hero list are taken from the answer, so
    // nothing is changed locally until it arrives.
    setCurrentRequest("playerSetting_unlockHero", engine::formatString("{ \"unlockHeroCardType\": %d }", heroCardType));
    doHttpAction();
}

void ServerManager::playerSetting_levelUpHero(int heroCardType)
{
    engine::log("ServerManager::playerSetting_levelUpHero()");
    setCurrentRequest("playerSetting_levelUpHero", engine::formatString("{ \"curHeroCardType\" : %d }", heroCardType));
    doHttpAction();
}

void ServerManager::playerSetting_heroEvolution()
{
    engine::log("ServerManager::playerSetting_heroEvolution()");
    setCurrentRequest("playerSetting_heroEvolution", "{}");
    doHttpAction();
}

// ---- answers -------------------------------------------------------------------------------

void ServerManager::playerSetting_upgradeDevilCardCompleted()
{
    engine::log("ServerManager::playerSetting_upgradeDevilCardCompleted()");
    rapidjson::Document document;
    const Value& resBody = parseAnswer(document);
    // The local reference keeps the card alive to the end of the function, so the slot can be
    // emptied right away. It is emptied before the check, so a refused answer leaves no card
    // behind for the next upgrade.
    engine::RefPtr<Item> sent = _upgradingItemInFlight;
    _upgradingItemInFlight = nullptr;
    // All four members must pass before gold or cards are touched; otherwise the popup is shown,
    // the failure is reported and the state stays as it was.
    if (!checkMembers(resBody, {{"curGold", ResValueType_Int},
                                {"devilCardData", ResValueType_Array},
                                {"curUpgradeEarnedExp", ResValueType_Int},
                                {"upgradeBonus", ResValueType_String}})) {
        showUnexpectedErrorPopup();
        notifyRequestFailed("playerSetting_upgradeDevilCard");
        return;
    }
    setGold(member(resBody, "curGold").GetInt());
    // Must come before the swap below: the rebuild creates the list anew, and a card put in
    // earlier would be lost again.
    refreshPlayerItemArrayByResData();
    PlayerSettingLayer* room = cardRoom();
    if (room) room->setUpgradeEarnedExp(member(resBody, "curUpgradeEarnedExp").GetInt());
    // The room's own card object, still at its level and EXP from before,
    // takes the rebuilt card's place; the room's animation then raises it.
    Item* own = room && room->getCurUpgradingItem() ? room->getCurUpgradingItem() : sent.get();
    engine::Array* owned = ownedCards();
    // Compared by unique id because the rebuilt list holds new objects, so pointers would not
    // match. The walk stops at the first match; with no match, or no card to place, the list stays
    // as rebuilt.
    for (unsigned int i = 0; own && i < owned->count(); ++i) {
        auto* card = dynamic_cast<Item*>(owned->objectAtIndex(i));
        if (!card || card->itemUniqueID != own->itemUniqueID) continue;
        owned->setObject(own, i);
        break;
    }
    // Called last, when the earned EXP is set and the room's own card is back in the owned list.
    if (room) room->upgradeDevilCardCompleted();
}

// Has three ways out: no answer at all gives the popup and a failure notice; an answer without the
// new id or the element list tells the handler false; a full one rebuilds the cards and tells it
// true.
void ServerManager::playerSetting_devilEvolutionCompleted()
{
    engine::log("ServerManager::playerSetting_devilEvolutionCompleted()");
    rapidjson::Document document;
    const Value& resBody = parseAnswer(document);
    // Holds the old card through the list rebuild below, which may drop the list's own reference,
    // since the handler still receives it afterwards.
    engine::RefPtr<Item> evolving = _curEvolveItem;
    if (resBody.IsNull()) {
        engine::log("resBody is null");
        showUnexpectedErrorPopup();
        notifyRequestFailed("playerSetting_devilEvolution");
        return;
    }
    // Taken before the id and the list are tested, so a new balance is kept and saved even when
    // the rest cannot be used.
    if (member(resBody, "curGold").IsInt()) setGold(member(resBody, "curGold").GetInt());
    const Value& newId = member(resBody, "evolveItemId");
    const Value& elements = member(resBody, "evolveElementAry");
    if (!newId.IsInt() || !elements.IsArray()) {
        // The card room is told, so it never waits for an answer that came.
        engine::log("evolveItemId or evolveElementAry missing");
        RecordStoreManager::sharedManager()->save();
        if (_playerSettingEventHandler)
            _playerSettingEventHandler->devilEvolveCompleted(false, evolving.get(), nullptr, engine::Array::create());
        return;
    }
    engine::Array* ids = engine::Array::create();
    // An unusable element is logged and left out instead of failing the evolution: [5, null, 8]
    // gives the ids 5 and 8. The handler may therefore get fewer ids than the server listed.
    for (rapidjson::SizeType i = 0; i < elements.Size(); ++i) {
        if (elements[i].IsNull())
            engine::log("element %d is null", static_cast<int>(i));
        else if (!validateResponse(elements[i], ResValueType_Int))
            engine::log("element %d != int", static_cast<int>(i));
        else
            ids->addObject(engine::Integer::create(elements[i].GetInt()));
    }
    // Rebuild, save, then tell: the handler is called when the owned list already matches the
    // server's.
    refreshPlayerItemArrayByResData();
    RecordStoreManager::sharedManager()->save();
    if (_playerSettingEventHandler)
        _playerSettingEventHandler->devilEvolveCompleted(true, evolving.get(),
                                                         Item::createItemDevilCardFromDevil(newId.GetInt(), 1), ids);
}

void ServerManager::playerSetting_sellItemCompleted()
{
    engine::log("ServerManager::playerSetting_sellItemCompleted()");
    rapidjson::Document document;
    const Value& resBody = parseAnswer(document);
    // The card list is the one member this answer cannot do without. Gold is optional: when
    // curGold is not an int, the old amount stays and the sale still completes.
    if (!member(resBody, "devilCardData").IsArray()) {
        // Without the list the sold cards would stay on screen: unexpected.
        showUnexpectedErrorPopup();
        notifyRequestFailed("playerSetting_sellItem");
        return;
    }
    if (member(resBody, "curGold").IsInt()) setGold(member(resBody, "curGold").GetInt());
    refreshPlayerItemArrayByResData();
    if (PlayerSettingLayer* room = cardRoom()) room->sellItemCompleted();
}

void ServerManager::playerSetting_synchronizePlayerDevilDataCompleted()
{
    engine::log("ServerManager::playerSetting_synchronizePlayerDevilDataCompleted()");
    // The answer's body is not read, as there is nothing in it to apply here; its arrival alone is
    // passed on to the room.
    PlayerSettingLayer* room = cardRoom();
    if (!room) {
        engine::log("the team is stored; no card room waits for the answer");
        return;
    }
    room->synchronizePlayerDevilDataCompleted();
}

void ServerManager::playerSetting_unlockHeroCompleted()
{
    engine::log("ServerManager::playerSetting_unlockHeroCompleted()");
    rapidjson::Document document;
    const Value& resBody = parseAnswer(document);
    // The order matters: holdsHeroCard gets the member only once it is known to be an array. Both
    // tests come before any change, so a refused answer touches neither the gems nor the hero
    // cards held now.
    if (!checkMembers(resBody, {{"curGem", ResValueType_Int}, {"heroCardData", ResValueType_Array}}) ||
        !holdsHeroCard(member(resBody, "heroCardData"))) {
        showUnexpectedErrorPopup();
        notifyRequestFailed("playerSetting_unlockHero");
        return;
    }
    GameManager* game = GameManager::sharedManager();
    game->setMagicGem(member(resBody, "curGem").GetInt());
    // A hero card that cannot be read is skipped; the others stay.
    rebuildHeroCards(member(resBody, "heroCardData"));
    // The gems were paid: they are kept whether or not a card room hears.
    RecordStoreManager::sharedManager()->save();
    if (PlayerSettingLayer* room = cardRoom()) room->unlockHeroCompleted();
}

void ServerManager::playerSetting_levelUpHeroCompleted()
{
    engine::log("ServerManager::playerSetting_levelUpHeroCompleted()");
    // Changes no game state itself: the answer is not parsed, and the room, when there is one, is
    // only told that it came.
    if (PlayerSettingLayer* room = cardRoom()) room->levelUpHeroCompleted();
}

void ServerManager::playerSetting_heroEvolutionCompleted()
{
    engine::log("ServerManager::playerSetting_heroEvolutionCompleted()");
}
