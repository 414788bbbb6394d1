// The record parsers of the answer being handled: what each rebuilds, what it
// skips, and when it saves.
#include <gtest/gtest.h>

#include "Battle/Item.h"
#include "ClientWorld.h"
#include "Core/BattleBoostersData.h"
#include "Core/DungeonsControllerData.h"
#include "Core/LuckyDrawBoostersData.h"
#include "Core/FriendBattleState.h"
#include "Core/FriendData.h"
#include "Core/MessageData.h"
#include "Core/RecordStoreManager.h"
#include "Core/UpgradeBoostersData.h"
#include "base/Number.h"

using namespace clienttest;

namespace {

const char* const kPlayer =
    R"("playerId":8,"facebookId":"0","playerName":"Aldric","playerLevel":10,"playerProgress":10,)"
    R"("selectedHeroCard":1,"selectedHeroCardLevel":5,"masterDevilId":1,"masterDevilLevel":5,"playerTitle":"",)"
    R"("playerQuote":"hi","todayFriendPoint":10,"isTodaySpecial":false,"nextdayFriendPoint":5,"isNextdaySpecial":true)";

// Makes the text the answer being handled, as the dispatcher would.
void handling(ClientWorld& world, const std::string& resBody)
{
    world.client()->setResBodyStr(engine::String::create(innerAnswer("gameLogin_login", resBody)));
}

std::vector<std::string> obtainedKeys(GameManager* game)
{
    std::vector<std::string> keys;
    engine::Array* list = game->getGameData()->getPlayerUnlockedItemArry();
    for (unsigned int i = 0; list && i < list->count(); ++i)
        keys.push_back(static_cast<engine::String*>(list->objectAtIndex(i))->getString());
    return keys;
}

MessageData* message(GameManager* game, unsigned int index)
{
    return static_cast<MessageData*>(game->getInboxData()->messageArray->objectAtIndex(index));
}

}  // namespace

TEST(OwnedCardParser, RebuildsTheListAndSavesOnceAfterIt)
{
    ClientWorld world;
    world.game()->getGameData()->setPlayerUnlockedItemArry(engine::Array::create());
    handling(world, R"({"devilCardData":[)"
                    R"({"itemId":2,"itemUniqueId":10,"itemType":1,"itemCurLevel":3,"itemCurExp":7,"itemSelectedPos":1},)"
                    R"({"itemId":7,"itemUniqueId":11,"itemType":2,"itemCurLevel":1,"itemCurExp":0,"itemSelectedPos":-1},)"
                    R"({"itemId":9,"itemUniqueId":12,"itemType":5,"itemCurLevel":1,"itemCurExp":0,"itemSelectedPos":-1},)"
                    R"({"itemId":4,"itemUniqueId":13,"itemType":1,"itemCurLevel":1.0,"itemCurExp":0,"itemSelectedPos":-1},)"
                    R"(null]})");
    world.logs.clear();
    world.client()->refreshPlayerItemArrayByResData();
    engine::Array* owned = world.game()->getPlayerData()->getPlayerItemArray();
    // A card of an unknown type would come back from the save as an element card.
    ASSERT_EQ(owned->count(), 2u) << "the unknown type 5, the 1.0 level and the null element are skipped";
    auto* devil = static_cast<Item*>(owned->objectAtIndex(0));
    EXPECT_EQ(devil->itemCurLevel, 3);
    EXPECT_EQ(devil->itemCurEXP, 7);
    EXPECT_EQ(devil->itemSelectedPos, 1);
    EXPECT_EQ(static_cast<Item*>(owned->objectAtIndex(1))->itemType, 2);
    EXPECT_TRUE(world.logs.contains("unknown item type"));
    EXPECT_EQ(obtainedKeys(world.game()), (std::vector<std::string>{"2", "-7"}));
    EXPECT_EQ(world.logs.count("RecordStoreManager::addPatchData()"), 1) << "one save for the whole list";
    engine::Array* reloaded = RecordStoreManager::sharedManager()->loadPlayerData()->getPlayerItemArray();
    ASSERT_EQ(reloaded->count(), 2u) << "the save holds what the answer left";
    EXPECT_EQ(static_cast<Item*>(reloaded->objectAtIndex(1))->itemType, 2);

    handling(world, R"({"devilCardData":[]})");
    world.client()->refreshPlayerItemArrayByResData();
    EXPECT_EQ(owned->count(), 0u);
    EXPECT_EQ(RecordStoreManager::sharedManager()->loadPlayerData()->getPlayerItemArray()->count(), 0u)
        << "an emptied list is saved too";

    handling(world, R"({"devilCardData":{}})");
    owned->addObject(Item::create());
    world.client()->refreshPlayerItemArrayByResData();
    EXPECT_EQ(owned->count(), 1u) << "not a list: unchanged";
}

TEST(InboxParser, AppendsNewMessagesOnceAndCountsTheUnreadHeld)
{
    ClientWorld world;
    MessageData* held = MessageData::data();
    held->msgId = 1;
    held->isRead = true;
    world.game()->getInboxData()->messageArray = engine::Array::createWithObjects(held, nullptr);
    handling(world, R"({"unreadMsgs":[)"
                    R"({"mVersion":"1.4.0","msgId":2,"senderPid":3,"mType":"Reward","mTitle":"A","mContent":"a",)"
                    R"("mValue":{"Gold":5,"Gem":"x","DevilAry":[{"itemType":5,"itemId":4,"itemLevel":1,"itemAmount":2},{"itemId":1}],)"
                    R"("ElementAry":[{"itemType":1,"itemId":6,"itemLevel":1,"itemAmount":1}]}},)"
                    R"({"mVersion":"1.4.0","msgId":3,"senderPid":3,"mType":"TextMessage","mTitle":"B","mContent":"b","mValue":null},)"
                    R"({"mVersion":"1.4.0","msgId":4,"senderPid":3,"mType":"Reward","mTitle":5,"mContent":"c","mValue":null},)"
                    R"({"msgId":5,"senderPid":3,"mType":"FdReq","mTitle":"D","mContent":"d","mValue":{"itemType":1,"itemId":2,"itemLevel":1,"itemAmount":1}},)"
                    R"({"msgId":6,"senderPid":3,"mType":"reward","mTitle":"E","mContent":"e","mValue":{"itemKey":"Gold","amount":9,"itemType":1}},)"
                    R"({"mVersion":"1.4.0","msgId":2,"senderPid":3,"mType":"Reward","mTitle":"A again","mContent":"a","mValue":null},)"
                    R"(null]})");
    world.client()->refreshInboxByResData();
    engine::Array* messages = world.game()->getInboxData()->messageArray.get();
    ASSERT_EQ(messages->count(), 5u) << "held 1, new 2, 3, 5, 6; the bad 4 and the repeated 2 skipped";
    EXPECT_EQ(world.game()->getUnreadMsgCount(), 4);
    MessageData* gift = message(world.game(), 1);
    EXPECT_EQ(gift->getMVersion()->getString(), "1.4.0");
    EXPECT_EQ(gift->mType, 2);
    EXPECT_EQ(gift->getGold(), 5);
    EXPECT_EQ(gift->getMValueDict()->objectForKey("Gem"), nullptr);
    ASSERT_EQ(gift->getDevilArray()->count(), 1u);
    EXPECT_EQ(MessageData::integerIn(static_cast<engine::Dictionary*>(gift->getDevilArray()->objectAtIndex(0)), "itemType"), 1)
        << "a devil list entry is a devil card whatever it says";
    EXPECT_EQ(MessageData::integerIn(static_cast<engine::Dictionary*>(gift->getElementArray()->objectAtIndex(0)), "itemType"), 2);
    EXPECT_EQ(message(world.game(), 2)->getMValueDict()->count(), 0u);
    EXPECT_TRUE(world.logs.contains("mValue = null"));
    EXPECT_EQ(message(world.game(), 3)->getMValueDict()->count(), 0u) << "old format without itemKey and amount";
    EXPECT_EQ(message(world.game(), 3)->mType, 3);
    EXPECT_EQ(message(world.game(), 4)->mType, 0) << "type names are exact";
    EXPECT_EQ(message(world.game(), 4)->getAmount(), 9);
    EXPECT_EQ(message(world.game(), 4)->getMValueDict()->count(), 2u) << "the item numbers need all four";

    handling(world, R"({"unreadMsgs":[]})");
    world.client()->refreshInboxByResData();
    EXPECT_EQ(world.game()->getUnreadMsgCount(), 4);
}

TEST(FriendParsers, FriendsNeedTheirLastSeenTimeAndAreAvailableAgain)
{
    ClientWorld world;
    handling(world, std::string(R"({"friendInfo":[{)") + kPlayer + R"(,"lastseen":1699000000},{)" + kPlayer +
                        R"(}],"randomPlayerArray":[{)" + kPlayer + R"(},{"playerId":1}]})");
    world.client()->refreshFdListByResData();
    world.client()->refreshRandomPlayerArrayByResData();
    FriendListData* list = world.game()->getFriendListData();
    ASSERT_EQ(list->friendArray->count(), 1u) << "a friend without lastseen is skipped";
    auto* friendData = static_cast<FriendData*>(list->friendArray->objectAtIndex(0));
    EXPECT_EQ(friendData->getFriendName()->getString(), "Aldric");
    EXPECT_TRUE(friendData->isNextdaySpecial);
    EXPECT_EQ(friendData->getLastseen()->getLoginTime().get_time(), 1699000000);
    EXPECT_TRUE(friendData->getLastseen()->getAvailble());
    ASSERT_EQ(list->randomPlayerArray->count(), 1u) << "a random player needs no lastseen";
    EXPECT_EQ(static_cast<FriendData*>(list->randomPlayerArray->objectAtIndex(0))->getLastseen(), nullptr);

    handling(world, R"({"randomPlayerArray":"none"})");
    world.client()->refreshRandomPlayerArrayByResData();
    EXPECT_TRUE(world.logs.contains("randomPlayerArray is null"));
    EXPECT_EQ(list->randomPlayerArray->count(), 1u);
}

TEST(FriendParsers, OneFriendOfElevenMembers)
{
    ClientWorld world;
    rapidjson::Document doc;
    doc.Parse((std::string("{") + kPlayer + "}").c_str());
    FriendData* data = world.client()->getFriendDataByRes(doc);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->playerId, 8);
    EXPECT_EQ(data->getFriendQuote()->getString(), "hi");
    doc.RemoveMember("playerTitle");
    EXPECT_EQ(world.client()->getFriendDataByRes(doc), nullptr);
    EXPECT_EQ(world.client()->getFriendDataByRes(rapidjson::Value()), nullptr);
}

TEST(FriendParsers, CheckStateKeepsAPartnerBusyUntilItsLastSeenChanges)
{
    engine::Dictionary* old = engine::Dictionary::create();
    old->setObject(FriendBattleState::create(CCDate(100), false), "8");
    old->setObject(FriendBattleState::create(CCDate(100), true), "9");
    struct Case {
        int id;
        long lastseen;
        bool available;
    } cases[] = {{8, 100, false}, {8, 200, true}, {9, 100, true}, {10, 100, true}};
    for (const Case& c : cases) {
        FriendBattleState* state = ServerManager::checkState(c.id, old, c.lastseen);
        EXPECT_EQ(state->getAvailble(), c.available) << c.id << " at " << c.lastseen;
        EXPECT_EQ(state->getLoginTime().get_time(), c.lastseen);
    }
    engine::AutoreleasePool::getInstance()->clear();
}

TEST(EventParsers, DungeonsAndBoostersSkipTheirBadElements)
{
    ClientWorld world;
    SystemData* system = world.game()->getSystemData();
    handling(world, R"({"activeDungeons":[{"dungeonKey":"dungeon12","startDate":5,"endDate":9},{"dungeonKey":12}],)"
                    R"("activeBattleBoosters":[{"boosterType":"playerExp","levelKey":"level3","adjustRate":1.5,"startDate":1,"endDate":2},)"
                    R"({"boosterType":"playerExp","levelKey":"level3","adjustRate":2,"startDate":1,"endDate":2},)"
                    R"({"boosterType":"playerExp","adjustRate":1.5,"startDate":1,"endDate":2}],)"
                    R"("activeLuckyDrawBoosters":[{"boosterType":"noSuchBooster","adjustRate":2.0,"startDate":1,"endDate":2}],)"
                    R"("activeUpgradeBoosters":{}})");
    system->upgradeBoosters = engine::Array::create();
    engine::Array* upgradeBefore = system->upgradeBoosters.get();
    ServerManager* client = world.client();
    client->refreshDungeonsControllerByResData();
    client->refreshBattleBoostersByResData();
    client->refreshLuckyDrawBoostersByResData();
    client->refreshUpgradeBoostersByResData();
    ASSERT_EQ(system->getDungeonsController()->count(), 1u);
    EXPECT_EQ(static_cast<DungeonsControllerData*>(system->getDungeonsController()->objectAtIndex(0))->endDate.get_time(), 9);
    ASSERT_EQ(system->battleBoosters->count(), 1u) << "a rate written 2 is no double; a battle booster needs its level";
    auto* booster = static_cast<BattleBoostersData*>(system->battleBoosters->objectAtIndex(0));
    EXPECT_FLOAT_EQ(booster->adjustRate, 1.5f);
    EXPECT_EQ(booster->getLevelKey()->getString(), "level3");
    EXPECT_EQ(booster->boosterType, GameManager::getBoosterTypeByString("playerExp"));
    ASSERT_EQ(system->luckyDrawBoosters->count(), 1u);
    EXPECT_EQ(static_cast<LuckyDrawBoostersData*>(system->luckyDrawBoosters->objectAtIndex(0))->boosterType, 0);
    EXPECT_EQ(system->upgradeBoosters.get(), upgradeBefore);
    EXPECT_TRUE(world.logs.contains("activeUpgradeBoosters is null"));
}
