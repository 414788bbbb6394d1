// The bodies of the gameplay requests, exactly as the server reads them.
#include <gtest/gtest.h>

#include "Core/GameConstants.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "RequestWorld.h"
#include "Tutorial/TutorialManager.h"

using namespace requesttest;

namespace {

// GoogleTest builds a new fixture object for each test, so the RequestWorld constructor runs again
// each time. A test therefore starts with fresh records and an empty list of sent requests, and
// the ids and bodies of one test cannot leak into the next.
class RequestBodies : public RequestWorld, public ::testing::Test {};

// The card lists follow the order in which cards were added, not their slots. Upgrading slots and
// selling slots are also kept apart, which the steps below show by changing one kind while the
// other stays set.
TEST_F(RequestBodies, CardRoomListsJoinUidsWithABareComma)
{
    Item* target = own(1);
    Item* a = own(2);
    Item* b = own(3);
    Item* c = own(4);
    // Nothing placed: empty brackets.
    target->setItemUpgrading(true);
    client()->playerSetting_upgradeDevilCard();
    EXPECT_EQ(lastBody(), "{ \"upgradingItem\" : " + std::to_string(target->itemUniqueID) + ", \"upgradeElementAry\" : []}");
    // Feeders in owned-card order, whatever their slots.
    c->setItemElementPos(0);
    // c takes slot 0 and a takes slot 2, yet the body names a first, since a was owned before c. b
    // has no slot and is left out.
    a->setItemElementPos(2);
    client()->playerSetting_upgradeDevilCard();
    EXPECT_EQ(lastBody(), "{ \"upgradingItem\" : " + std::to_string(target->itemUniqueID) + ", \"upgradeElementAry\" : [" +
                              std::to_string(a->itemUniqueID) + "," + std::to_string(c->itemUniqueID) + "]}");

    // a and c still sit in their upgrading slots here, and the list of cards to sell is empty all
    // the same. The two blanks between the brackets belong to the text around the list, so one
    // stays on either side once uids are filled in.
    client()->playerSetting_sellItem();
    EXPECT_EQ(lastBody(), "{ \"sellItemAry\": [  ] }");
    b->setItemSellingPos(1);
    c->setItemSellingPos(0);
    client()->playerSetting_sellItem();
    EXPECT_EQ(lastBody(), "{ \"sellItemAry\": [ " + std::to_string(b->itemUniqueID) + "," + std::to_string(c->itemUniqueID) + " ] }");
}

// Each entry closes with a blank of its own, so one entry gives "[{...} ]" and two give "[{...} ,
// {...} ]". The comparison is on the whole text, so a lost blank fails the test.
TEST_F(RequestBodies, TheTeamEntriesEndInABlankAndAreLedByACommaAfterTheFirst)
{
    Item* a = own(1);
    Item* b = own(2);
    // Hero 1 at level 1 is what the fresh records hold, so the equipment array is the one part
    // that changes between the three calls.
    auto body = [this](const std::string& team) {
        return "{ \"curSelectedHero\": 1, \"curSelectedHeroLevel\": 1, \"equipmentAry\": " + team + " }";
    };
    client()->playerSetting_synchronizePlayerDevilData();
    EXPECT_EQ(lastBody(), body("[]"));
    b->setItemSelectedPos(0);
    client()->playerSetting_synchronizePlayerDevilData();
    EXPECT_EQ(lastBody(), body("[{\"itemUid\": " + std::to_string(b->itemUniqueID) + ", \"selectedPos\": 0} ]"));
    // a was owned before b but is listed after it, so the team, unlike the card lists, does not go
    // by owned order. Here b has slot 0 and a slot 3.
    a->setItemSelectedPos(3);
    client()->playerSetting_synchronizePlayerDevilData();
    EXPECT_EQ(lastBody(), body("[{\"itemUid\": " + std::to_string(b->itemUniqueID) + ", \"selectedPos\": 0} , {\"itemUid\": " +
                               std::to_string(a->itemUniqueID) + ", \"selectedPos\": 3} ]"));
}

// No card is marked as upgrading and the evolving card is null, and both calls must return before
// anything reaches the request sender.
TEST_F(RequestBodies, WithoutAnUpgradingOrEvolvingCardNothingIsSent)
{
    client()->playerSetting_upgradeDevilCard();
    client()->playerSetting_devilEvolution(nullptr);
    EXPECT_TRUE(sent().empty());
}

TEST_F(RequestBodies, TheEvolvingCardIsKeptUntilItsAnswer)
{
    Item* card = Item::createItemDevilCardFromDevil(4, 40);
    card->itemUniqueID = 12;
    // The test takes its own reference, so the count can be compared around the call and the card
    // is sure to be alive until the matching release at the end.
    card->retain();
    const unsigned held = card->retainCount();
    client()->playerSetting_devilEvolution(card);
    EXPECT_EQ(lastBody(), "{\"itemUid\" : 12}");
    // The one extra reference is the client's. No answer is handed over in this test, so it has
    // not been given back yet.
    EXPECT_EQ(card->retainCount(), held + 1);
    EXPECT_EQ(client()->getCurEvolveItem(), card);
    card->release();
}

// Blanks around colons and braces differ from one body to the next and are compared as they are.
// Draw types travel by name, so LuckyDrawType_GoldDraw becomes "GoldDraw", while
// luckyDraw_finishLuckyDraw is handed the name itself. The action key need not match the method:
// luckyDraw_oldDraw goes out as luckyDraw_multGemDraw.
TEST_F(RequestBodies, EveryOtherBodyVerbatim)
{
    struct Case {
        const char* name;
        std::function<void(ServerManager*)> send;
        const char* actionKey;
        const char* body;
    } cases[] = {
        {"unlock", [](ServerManager* c) { c->playerSetting_unlockHero(2); }, "playerSetting_unlockHero",
         "{ \"unlockHeroCardType\": 2 }"},
        {"hero level-up", [](ServerManager* c) { c->playerSetting_levelUpHero(3); }, "playerSetting_levelUpHero",
         "{ \"curHeroCardType\" : 3 }"},
        {"hero evolution", [](ServerManager* c) { c->playerSetting_heroEvolution(); }, "playerSetting_heroEvolution", "{}"},
        {"ten gold draws", [](ServerManager* c) { c->luckyDraw_makeLuckyDraw(LuckyDrawType_GoldDraw, 10); },
         "luckyDraw_makeLuckyDraw", "{ \"drawKey\" : \"GoldDraw\", \"drawCnt\" : 10}"},
        {"re-roll", [](ServerManager* c) { c->luckyDraw_refreshDrawResult(LuckyDrawType_FriendPointDraw); },
         "luckyDraw_refreshDrawResult", "{\"drawKey\" : \"FriendPointDraw\"}"},
        {"pick", [](ServerManager* c) { c->luckyDraw_acceptDrawResult(LuckyDrawType_GemDraw); },
         "luckyDraw_acceptDrawResult", "{\"drawKey\": \"GemDraw\"}"},
        {"finish", [](ServerManager* c) { c->luckyDraw_finishLuckyDraw("SpecialDraw"); }, "luckyDraw_finishLuckyDraw",
         "{\"drawKey\" : \"SpecialDraw\"}"},
        {"resume question", [](ServerManager* c) { c->luckyDraw_getIsResume(LuckyDrawType_GoldDraw); },
         "luckyDraw_getIsResume", "{\"drawKey\" : \"GoldDraw\"}"},
        {"old draw", [](ServerManager* c) { c->luckyDraw_oldDraw(); }, "luckyDraw_multGemDraw", "{ \"drawCnt\" : 1 }"},
        {"backpack", [](ServerManager* c) { c->shop_extendBag(); }, "shop_extendBag", "{}"},
        {"refill", [](ServerManager* c) { c->shop_recoverSta(); }, "shop_recoverSta", "{}"},
        {"offers", [](ServerManager* c) { c->shop_getExchangeItemList(); }, "shop_getExchangeItemList", "{}"},
        {"exchange", [](ServerManager* c) { c->shop_makeExchange(3); }, "shop_makeExchange", "{\"itemId\": 3}"},
        {"revive", [](ServerManager* c) { c->inGame_revive(); }, "inGame_revive", "{}"},
    };
    for (const Case& c : cases) {
        c.send(client());
        // This guards the back() calls below against an empty list. The list grows over the whole
        // loop, so from the second case on it is the action key that shows whether this case sent
        // its own request.
        ASSERT_FALSE(sent().empty()) << c.name;
        EXPECT_EQ(sent().back().actionKey, c.actionKey) << c.name;
        EXPECT_EQ(sent().back().body, c.body) << c.name;
    }
}

// The name of the key member depends on the kind of battle: levelKey, dungeonKey or tutorialKey.
// The friend id comes from the chosen partner, 42 here, in all three.
TEST_F(RequestBodies, TheBattleKeyMemberAndTheResultByName)
{
    game()->getFriendListData()->partnerPlayerId = 42;
    client()->inGame_startSinglePlayBattle("level3");
    EXPECT_EQ(lastBody(), "{ \"levelKey\" : \"level3\", \"friendId\" : 42 }");
    // A dungeon battle names its key so even in the tutorial.
    game()->getGameData()->tutorialStartState = 14;
    // The tutorial state is already set at this point, so the dungeon flag has to win over it for
    // dungeonKey to appear.
    game()->_isDungeonGame = true;
    client()->inGame_startSinglePlayBattle("dungeon1-C");
    EXPECT_EQ(lastBody(), "{ \"dungeonKey\" : \"dungeon1-C\", \"friendId\" : 42 }");
    game()->_isDungeonGame = false;
    // Confirms that state 14 counts as being in the tutorial. Otherwise the next body would say
    // nothing about how the tutorial changes the key.
    ASSERT_TRUE(TutorialManager::isInTutorial());
    client()->inGame_startSinglePlayBattle("level1");
    EXPECT_EQ(lastBody(), "{ \"tutorialKey\" : \"level1\", \"friendId\" : 42 }");
    game()->getGameData()->battleId = 9;
    // The result is sent as the quoted name of the enumerator, while the battle id goes out as a
    // bare number.
    game()->_gameResult = GameResult_PlayerWinWithTreasure;
    client()->inGame_submitBattleResult();
    EXPECT_EQ(lastBody(), "{ \"battleId\" : 9, \"gameResult\" : \"GameResult_PlayerWinWithTreasure\" }");
}

}  // namespace
