// The game's server client against the real game server on the sample data:
// battles, the card room, draws and the shop, each with a refusal and its
// corrected value.
#include <gtest/gtest.h>

#include "Core/GameLayerFlowController.h"
#include "Core/HeroCard.h"
#include "GameMenu/GameMenuLayer.h"
#include "InGame/InGameLayer.h"
#include "GamePopupManager.h"
#include "LiveWorld.h"
#include "Popup/ConfirmBattlePopup.h"
#include "Popup/PausePopup.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "base/Number.h"

using namespace clienttest;

namespace {

// Its list doubles as the signal that a start has been answered, so it must be emptied before the
// same object waits for another start.
class Starter : public GeneralHelperEventHandler {
public:
    void singleBattleRequestCompleted(bool ok) override { results.push_back(ok); }
    std::vector<bool> results;
};

// Notes only the parts of the draw callbacks that the live tests compare. The entries pile up over
// a client restart, because the test owns this object and hands it to the new client.
class Drawer : public CardDrawRequestEventHandler {
public:
    void handleDrawRequestCompleted(bool isResume, bool, engine::String*, engine::Array* results, int next, int, int,
                                    int) override
    {
        // The count is taken at once, so the result array need not outlive the callback.
        boards.push_back({isResume, static_cast<int>(results->count()), next});
    }
    void handlePickRequestCompleted(int next, int, int) override { picks.push_back(next); }
    void handleFinishLuckyDrawCompleted() override { ++finished; }
    void handleGetIsResumeCompleted(bool isResume) override { resumes.push_back(isResume); }
    struct Board {
        bool isResume;
        int count, next;
    };
    std::vector<Board> boards;
    std::vector<int> picks;
    std::vector<bool> resumes;
    int finished = 0;
};

// Holds the last value of each kind and a count of exchanges. The fields start at zero, so a
// callback that never came shows as a 0 in the comparison.
class Shopper : public ShopRequestEventHandler {
public:
    // The parameter hides the field of the same name, hence the explicit this.
    void handleExtendBagCompleted(int rows, int) override { this->rows = rows; }
    void handleRecoverStaCompleted(int sta, int, int) override { this->sta = sta; }
    void handleGetExchangeItemListCompleted(engine::Array* list) override { offers = static_cast<int>(list->count()); }
    void handleMakeExchangeCompleted(bool) override { ++exchanges; }
    int rows = 0, sta = 0, offers = 0, exchanges = 0;
};

// A registered player out of the tutorial, logged in, with a battle layer
// and a hub with its card room for the completions to reach.
class LiveGameplay : public ::testing::Test {
protected:
    // Passes one extra configuration member that points at the game's own data tables. The pieces
    // are joined as adjacent literals, so GILDMARCH_SOURCE_DIR has to be defined as a quoted
    // string.
    LiveGameplay() : world("\"generalDataDir\": \"" GILDMARCH_SOURCE_DIR "/assets/Common/GeneralData\"") {}

    // The order matters: the player must exist before the row can be changed, the tutorial state
    // is changed before the login reads the player, and the layers are put in place once the login
    // has finished.
    void SetUp() override
    {
        id = world.registerPlayer("Mira", 1);
        ASSERT_GT(id, 0);
        GameLayerFlowController* flow = GameLayerFlowController::sharedManager();
        sql("tutorial_state = -1");
        world.client()->gameLogin_login();
        ASSERT_TRUE(world.runUntilLogged("GameLayerFlowController::setLoginFinish()"));
        battle = InGameLayer::create();
        hub = GameMenuLayer::create();
        hub->loadPlayerSettingLayer();
        // The controller gets bare pointers. The counted references in the fixture are what keep
        // both layers alive until TearDown has cleared them.
        flow->_inGameLayer = battle.get();
        flow->_gameMenuLayer = hub.get();
        // The hub is the state shown: the loss's switch back to it asks nothing.
        world.game()->_curGameState = GameState_GameMenu;
        // Drops the lines of the login, so that later waits and counts see only what the test
        // itself caused.
        world.logs.clear();
    }
    void TearDown() override
    {
        GameLayerFlowController::sharedManager()->_inGameLayer = nullptr;
        GameLayerFlowController::sharedManager()->_gameMenuLayer = nullptr;
    }

    // Changes the player's row behind the client's back. The text goes into the SET clause as it
    // is, so several columns can be given with commas between them; the client learns of the
    // change from a later answer.
    void sql(const std::string& assignments)
    {
        world.server.sql("UPDATE players SET " + assignments + " WHERE player_id = " + std::to_string(id));
    }
    long long column(const std::string& name)
    {
        return world.server.count("SELECT " + name + " FROM players WHERE player_id = " + std::to_string(id));
    }
    // Waits for the line that a completion logs under its own name. Where an earlier step has
    // already logged the awaited line, the logs have to be cleared before waiting again.
    bool answered(const char* completion) { return world.runUntilLogged(std::string("ServerManager::") + completion + "()"); }
    // The common sign that the server turned a request down; it does not tell which request, so
    // the tests wait for it right after sending one.
    bool refused() { return world.runUntilLogged("Error, check with server"); }
    // Registers the handler on every call, since a completed start empties the slot. True means
    // that an answer arrived, be it a success or a refusal; which of them is in the handler's
    // list. That list must be empty on entry, or the wait ends at once.
    bool startBattle(const char* key, Starter& starter)
    {
        world.client()->setGeneralHelperEventHandler(&starter);
        world.client()->inGame_startSinglePlayBattle(key);
        return world.runUntil([&] { return !starter.results.empty(); });
    }
    // A column of one of the player's cards (unique ids count per player).
    long long cardColumn(int uid, const char* name)
    {
        return world.server.count(std::string("SELECT ") + name + " FROM owned_cards WHERE player_id = " +
                                  std::to_string(id) + " AND item_uid = " + std::to_string(uid));
    }
    // Expects the key to be present with an integer, as the reward dictionaries promise even for
    // amounts of zero.
    int intOf(engine::Dictionary* dict, const char* key)
    {
        return static_cast<engine::Integer*>(dict->objectForKey(key))->getValue();
    }

    // Declared before the layers and therefore destroyed after them, so the layers are released
    // while the world still stands.
    LiveWorld world;
    int id = 0;
    engine::RefPtr<InGameLayer> battle;
    engine::RefPtr<GameMenuLayer> hub;
};

TEST_F(LiveGameplay, AWonLevelAppliesAndSavesItsRewardsAndItsResentResultIsAnsweredTheSame)
{
    GameManager* game = world.game();
    sql("exp = 9");  // a level-up with this battle's EXP
    Starter starter;
    ASSERT_TRUE(startBattle("level1", starter));
    ASSERT_EQ(starter.results, std::vector<bool>{true});
    EXPECT_EQ(game->getCurBossDevilDataAry()->count(), 1u);
    // Compared with the database and not with a fixed number, so a change of a level's stamina
    // price does not break the test.
    EXPECT_EQ(game->getPlayerData()->playerSTA, column("sta"));

    game->_gameResult = GameResult_PlayerWin;
    world.client()->inGame_submitBattleResult();
    // Waits for the result board instead of the completion, so that the whole road from the answer
    // to the battle layer has been taken.
    ASSERT_TRUE(world.runUntilLogged("InGameLayer::setResultBoard() result 1"));
    EXPECT_EQ(game->getGameData()->gold, column("gold"));
    EXPECT_EQ(game->getMagicGem(), column("gem"));
    EXPECT_EQ(game->getPlayerData()->playerLevel, column("level"));
    // At least 2 and not exactly 2: the point is that the 9 EXP from before plus this battle's
    // crossed a level, whatever the battle pays.
    EXPECT_GE(game->getPlayerData()->playerLevel, 2);
    EXPECT_EQ(game->getPlayerData()->playerMaxSTA, column("max_sta"));
    EXPECT_EQ(game->_progressLevel, 2);
    EXPECT_EQ(game->getGameData()->playerProgress, 2);
    EXPECT_TRUE(game->_isFirstClear);
    EXPECT_EQ(intOf(game->getFirstClearRewardDict(), "Gem"), 5);
    // Three starter cards and the boss's one.
    EXPECT_EQ(game->getPlayerData()->getPlayerItemArray()->count(), 4u);  // the boss's card came
    EXPECT_EQ(game->getFriendListData()->partnerPlayerId, -1);

    // The reconnect's resend is answered from the closed battle: nothing twice.
    const int gold = game->getGameData()->gold;
    // The first result already logged the line awaited below. Without this the wait would be over
    // before the repeated answer came.
    world.logs.clear();
    world.client()->reConnectHttpAction();
    ASSERT_TRUE(world.runUntilLogged("InGameLayer::setResultBoard() result 1"));
    // Equal gold on the client and, below, in the database shows that the repeated request was
    // answered without paying the reward again.
    EXPECT_EQ(game->getGameData()->gold, gold);
    EXPECT_EQ(column("gold"), gold);

    // Saved: a restart keeps the level and the new card.
    world.restartLiveClient();
    EXPECT_GE(game->getPlayerData()->playerLevel, 2);
    EXPECT_EQ(game->getPlayerData()->getPlayerItemArray()->count(), 4u);
}

TEST_F(LiveGameplay, ALossAReviveAndTheRefusalsOfABattleStart)
{
    GameManager* game = world.game();
    Starter starter;
    ASSERT_TRUE(startBattle("level1", starter));
    sql("gem = 10");
    world.client()->inGame_revive();
    ASSERT_TRUE(answered("inGame_reviveCompleted"));
    // Ten gems less the revive's price of three. The 2 set next is therefore one too few for
    // another.
    EXPECT_EQ(game->getMagicGem(), 7);
    sql("gem = 2");
    // Past the repeat window: the same body again is a second revive, not a resend.
    world.server.server().clock().advance(61);
    world.client()->inGame_revive();
    ASSERT_TRUE(refused());
    // The client still believed in 7 gems, so this value can only have come with the refusal.
    EXPECT_EQ(game->getMagicGem(), 2);  // the corrected value

    // Taken before the lost result is sent, to show that a loss pays no gold; the progress stays
    // at level 1 too.
    const int gold = game->getGameData()->gold;
    game->_gameResult = GameResult_DevilWin;
    world.client()->inGame_submitBattleResult();
    ASSERT_TRUE(answered("inGame_submitBattleResultCompleted"));
    EXPECT_EQ(game->getGameData()->gold, gold);
    EXPECT_EQ(game->_progressLevel, 1);

    // The shape step brings about the one condition that should make the server refuse the key
    // beside it. It changes the database or the client's state, depending on where the condition
    // lives.
    struct Case {
        const char* name;
        std::function<void()> shape;
        const char* key;
    } cases[] = {
        {"too little stamina", [&] { sql("sta = 1"); }, "level1"},
        {"a tutorial key outside the tutorial", [&] { game->getGameData()->tutorialStartState = 14; }, "level1"},
        {"a dungeon key without its event", [&] { game->_isDungeonGame = true; }, "dungeon1-C"},
        {"a locked level", [] {}, "level9"},
    };
    for (const Case& c : cases) {
        c.shape();
        // The start helper returns as soon as this list has an entry, so the answer of the
        // previous case must be gone.
        starter.results.clear();
        world.logs.clear();
        ASSERT_TRUE(startBattle(c.key, starter)) << c.name;
        EXPECT_EQ(starter.results, std::vector<bool>{false}) << c.name;
        // Undoes what the shapes did to the client, so a tutorial state or dungeon flag does not
        // carry over and cause the next refusal.
        game->getGameData()->tutorialStartState = 102;
        game->_isDungeonGame = false;
    }
    // The 1 was written only to the database by the first case, so the client has it from the
    // server's answer.
    EXPECT_EQ(game->getPlayerData()->playerSTA, 1);  // corrected by the stamina refusal
}

TEST_F(LiveGameplay, TheConfirmPopupStartsALevelAndThePauseGivesItUp)
{
    GameManager* game = world.game();
    game->_curLevel = 1;
    // Derives the key from the level number just set; the popup takes the battle to start from the
    // game state and is given no key itself.
    game->setLevelKey();
    const long long stamina = column("sta");
    // A bare node to act as the page the popup is shown on. That the popup has no parent at the
    // end means it has taken itself off this page.
    engine::RefPtr<engine::Node> hubPage(engine::Node::create());
    engine::RefPtr<ConfirmBattlePopup> popup(ConfirmBattlePopup::create());
    GamePopupManager::sharedInstance()->showPopup(popup.get(), nullptr, hubPage.get(), 0, nullptr);
    // The world map's road into the battle is not under test: the battle state is taken as shown.
    game->_curGameState = GameState_InGame;
    popup->buttonPressed(popup->startButton());
    // The flag is set once the start has been answered, so the stamina can be compared from here
    // on.
    ASSERT_TRUE(world.runUntil([&] { return popup->isBattleConfirm(); }));
    // The price was taken exactly once on the server, and the client's own value agrees with it.
    EXPECT_EQ(column("sta"), stamina - game->getLevelRequireSTA());
    EXPECT_EQ(game->getPlayerData()->playerSTA, column("sta"));
    EXPECT_EQ(popup->getParent(), nullptr);

    // Back to the hub as the state shown, for the reason given in SetUp: giving up ends with a
    // switch to it.
    game->_curGameState = GameState_GameMenu;
    engine::RefPtr<PausePopup> pause(PausePopup::create("x"));
    world.logs.clear();
    // Submits the battle as given up, without a result being set by the test.
    pause->cacelBattle();
    ASSERT_TRUE(answered("inGame_submitBattleResultCompleted"));
    // The client logs this complaint for a result it cannot send. Its absence shows that the pause
    // popup set a proper one first.
    EXPECT_EQ(world.logs.count("Game result incorrect"), 0);
}

TEST_F(LiveGameplay, TheCardRoomUpgradesSellsUploadsAndRaisesHeroes)
{
    GameManager* game = world.game();
    PlayerSettingLayer* room = hub->getPlayerSettingLayer();
    engine::Array* owned = game->getPlayerData()->getPlayerItemArray();
    ASSERT_EQ(owned->count(), 3u);
    // These balances are known to the server alone until an answer carries them. The 10 gems are
    // exactly what one hero unlock costs further down.
    sql("gold = 100000, gem = 10, friend_point = 100000");
    Item* target = static_cast<Item*>(owned->objectAtIndex(0));
    target->setItemUpgrading(true);
    room->setCurUpgradingItem(target);
    // Feeders: the two other starter cards and a third one given on the server.
    world.server.sql("INSERT INTO owned_cards (player_id, item_uid, item_id, item_type, level, exp, selected_pos) VALUES (" +
                     std::to_string(id) + ", 50, 4, 1, 1, 0, -1)");
    // The client's twin of the row just inserted: devil 4 at level 1 under unique id 50. The two
    // must agree, because the server finds a feeder by its id.
    Item* extra = Item::createItemDevilCardFromDevil(4, 1);
    extra->itemUniqueID = 50;
    owned->addObject(extra);
    // Gives the three feeders the element places 0, 1 and 2. The card at index 0 is the one being
    // upgraded and must not be among them.
    for (unsigned i = 1; i < owned->count(); ++i) static_cast<Item*>(owned->objectAtIndex(i))->setItemElementPos(static_cast<int>(i) - 1);
    world.client()->playerSetting_upgradeDevilCard();
    ASSERT_TRUE(answered("playerSetting_upgradeDevilCardCompleted"));
    // Four cards less the three that were fed.
    EXPECT_EQ(owned->count(), 1u);
    EXPECT_EQ(owned->objectAtIndex(0), target);  // the room's own card object stands in the list
    EXPECT_EQ(target->itemCurLevel, cardColumn(target->itemUniqueID, "level"));
    EXPECT_EQ(target->itemCurEXP, cardColumn(target->itemUniqueID, "exp"));
    EXPECT_EQ(game->getGameData()->gold, column("gold"));

    // The team over the cost limit is refused; within it, stored.
    sql("max_cost = 1");
    // Puts the card on the team in the client only; with a cost limit of 1 the server must not
    // accept it.
    target->setItemSelectedPos(0);
    world.logs.clear();
    world.client()->playerSetting_synchronizePlayerDevilData();
    ASSERT_TRUE(refused());
    // The refused team was not stored, although the client's card already says 0.
    EXPECT_EQ(cardColumn(target->itemUniqueID, "selected_pos"), -1);
    sql("max_cost = 100");
    // Sends the same team again unchanged. Only the limit in the database has moved, so that is
    // what decided the refusal.
    world.client()->playerSetting_synchronizePlayerDevilData();
    ASSERT_TRUE(answered("playerSetting_synchronizePlayerDevilDataCompleted"));
    EXPECT_EQ(cardColumn(target->itemUniqueID, "selected_pos"), 0);

    world.client()->playerSetting_unlockHero(2);
    ASSERT_TRUE(answered("playerSetting_unlockHeroCompleted"));
    EXPECT_EQ(game->getMagicGem(), 0);
    world.logs.clear();
    // No gems are left after the first unlock, so this one must fail on the price.
    world.client()->playerSetting_unlockHero(3);
    ASSERT_TRUE(refused());
    EXPECT_EQ(game->getMagicGem(), 0);  // the corrected value

    const int levelBefore = game->getPlayerSelectedHeroCard()->heroCardCurLevel;
    world.client()->playerSetting_levelUpHero(game->getPlayerSelectedHeroCardType());
    ASSERT_TRUE(answered("playerSetting_levelUpHeroCompleted"));
    EXPECT_EQ(game->getPlayerSelectedHeroCard()->heroCardCurLevel, levelBefore + 1);
    // The query names hero type 1 while the request uses the selected type, so the check holds as
    // long as the selected hero is the one the player was registered with.
    EXPECT_EQ(world.server.count("SELECT level FROM hero_cards WHERE hero_type = 1 AND player_id = " + std::to_string(id)),
              levelBefore + 1);

    // Selling the upgraded card (off the team again) pays its price.
    target->setItemSelectedPos(-1);
    // The server has to hear that the card left the team before the card is offered for sale.
    world.client()->playerSetting_synchronizePlayerDevilData();
    ASSERT_TRUE(answered("playerSetting_synchronizePlayerDevilDataCompleted"));
    // The selling place is what picks the card for the request, as the element place did for the
    // feeders.
    target->setItemSellingPos(0);
    world.client()->playerSetting_sellItem();
    ASSERT_TRUE(answered("playerSetting_sellItemCompleted"));
    EXPECT_EQ(owned->count(), 0u);
    EXPECT_EQ(game->getGameData()->gold, column("gold"));
}

TEST_F(LiveGameplay, ADrawIsResumedAfterARestartAndStepsOutOfOrderAreRefused)
{
    GameManager* game = world.game();
    Drawer drawer;
    world.client()->setCardDrawRequestEventHandler(&drawer);
    // There is no board yet to accept from, so the server refuses and the pick callback must stay
    // silent.
    world.client()->luckyDraw_acceptDrawResult(LuckyDrawType_GoldDraw);
    ASSERT_TRUE(refused());
    EXPECT_TRUE(drawer.picks.empty());

    world.client()->luckyDraw_makeLuckyDraw(LuckyDrawType_GoldDraw, 1);
    ASSERT_TRUE(answered("luckyDraw_makeLuckyDrawCompleted"));
    ASSERT_EQ(drawer.boards.size(), 1u);
    // A fresh gold draw deals a full board of sixteen.
    EXPECT_EQ(drawer.boards[0].count, 16);
    EXPECT_EQ(game->getGameData()->gold, column("gold"));
    world.client()->luckyDraw_acceptDrawResult(LuckyDrawType_GoldDraw);
    ASSERT_TRUE(answered("luckyDraw_acceptDrawResultCompleted"));
    // The first card is taken, so the next index moves from 0 to 1. This is the progress that has
    // to survive the restart.
    EXPECT_EQ(drawer.picks, std::vector<int>{1});

    world.restartLiveClient();
    // The restarted client has to be given the handler again; the board and the pick from before
    // the restart are still in its lists.
    world.client()->setCardDrawRequestEventHandler(&drawer);
    world.client()->luckyDraw_getIsResume(LuckyDrawType_GoldDraw);
    ASSERT_TRUE(answered("luckyDraw_getIsResumeCompleted"));
    EXPECT_EQ(drawer.resumes, std::vector<bool>{true});
    // Read from the database just before the repeated draw, so that an unchanged balance
    // afterwards means the resumed board was not charged.
    const int gold = static_cast<int>(column("gold"));
    world.client()->luckyDraw_makeLuckyDraw(LuckyDrawType_GoldDraw, 1);
    // Waits for the second board itself, as the handler already holds the first one.
    ASSERT_TRUE(world.runUntil([&] { return drawer.boards.size() == 2; }));
    EXPECT_TRUE(drawer.boards[1].isResume);
    // The pick made before the restart still counts, so the board goes on from index 1.
    EXPECT_EQ(drawer.boards[1].next, 1);
    EXPECT_EQ(column("gold"), gold);  // resumed for free

    // Taken before the draw is finished. One card was accepted, and finishing is what brings it
    // into the list, hence the one more expected below.
    const unsigned before = game->getPlayerData()->getPlayerItemArray()->count();
    world.client()->luckyDraw_finishLuckyDraw(LuckyDrawType_GoldDraw);
    ASSERT_TRUE(answered("luckyDraw_finishLuckyDrawCompleted"));
    EXPECT_EQ(drawer.finished, 1);
    EXPECT_EQ(game->getPlayerData()->getPlayerItemArray()->count(), before + 1);
    // The client must agree with the server on the next free unique id, or cards created later
    // could clash with existing ones.
    EXPECT_EQ(game->getGameData()->nextItemUniqueId, column("next_item_uid"));
}

TEST_F(LiveGameplay, TheShopSellsRowsRefillsAndExchangesAndCorrectsShortGems)
{
    GameManager* game = world.game();
    Shopper shopper;
    world.client()->setShopRequestEventHandler(&shopper);
    // The 12 gems pay for the bag rows and the refill together and leave 2, which is too few for
    // the exchange that follows.
    sql("gem = 12, sta = 3");
    world.client()->shop_extendBag();
    ASSERT_TRUE(answered("shop_extendBagCompleted"));
    EXPECT_EQ(shopper.rows, 5);
    EXPECT_EQ(game->getGameData()->backpackSize, 5);
    world.client()->shop_recoverSta();
    ASSERT_TRUE(answered("shop_recoverStaCompleted"));
    // A refill goes up to the maximum, whatever was left; the 3 set above only makes sure that
    // there is something to refill.
    EXPECT_EQ(game->getPlayerData()->playerSTA, column("max_sta"));
    EXPECT_EQ(game->getMagicGem(), 2);
    world.client()->shop_getExchangeItemList();
    ASSERT_TRUE(answered("shop_getExchangeItemListCompleted"));
    EXPECT_EQ(shopper.offers, 12);
    world.logs.clear();
    world.client()->shop_makeExchange(1);
    ASSERT_TRUE(refused());
    // The refused exchange leaves the client at the server's balance of 2, and the exchange
    // callback has not been called, as the count of 1 further down confirms.
    EXPECT_EQ(game->getMagicGem(), 2);
    sql("gem = 50");
    // The client still shows 2 gems at this point. The request goes out all the same, since the
    // server's balance of 50 is the one that decides.
    world.client()->shop_makeExchange(1);
    ASSERT_TRUE(answered("shop_makeExchangeCompleted"));
    EXPECT_EQ(shopper.exchanges, 1);
    EXPECT_EQ(game->getMagicGem(), column("gem"));
    EXPECT_EQ(game->getGameData()->gold, column("gold"));
}

}  // namespace
