// A draw and the shop's spending played through the screens against the
// real game server on loopback, with the sample server's exchange offers.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Core/GameLayerFlowController.h"
#include "GameMenu/GameMenuLayer.h"
#include "LiveWorld.h"
#include "Panel/DrawCardChoiceItem.h"
#include "Panel/DrawCardPanel.h"
#include "Panel/ShopPanel.h"
#include "Popup/ConfirmQuitDrawPopup.h"
#include "Popup/DrawCardGemPopup.h"
#include "Popup/ExchangeConfirmationPopup.h"
#include "Popup/ExtendInventoryNoticePopup.h"
#include "Popup/RestoreEnergyNoticePopup.h"
#include "Popup/RewardPopup.h"
#include "Popup/StoreExchangeCenterItem.h"
#include "Popup/StoreExchangeCenterPopup.h"
#include "menus/MenuItemSprite.h"

using namespace clienttest;
using namespace engine;

namespace {

// The sample server's exchange offers, as a settings member.
std::string sampleOffers()
{
    // The path starts at the source directory, so the test does not depend on the directory it is
    // run from.
    std::ifstream in(GILDMARCH_SOURCE_DIR "/server/gildmarch-server.json");
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document settings;
    settings.Parse(text.str().c_str());
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    // Only the array is written back out, and the key is put in front by hand, so the result can
    // stand beside other members in the settings text. The member has to exist, as rapidjson
    // asserts on a missing one.
    settings["exchangeOffers"].Accept(writer);
    return std::string("\"exchangeOffers\": ") + buffer.GetString();
}

// Plays a registered player against the server's own database. Requests go out through taps, and
// results are read both from the client's game data and from the player's row, so a test can tell
// whether the two agree.
class DrawShopLive : public ::testing::Test {
protected:
    DrawShopLive()
        : world("\"generalDataDir\": \"" GILDMARCH_SOURCE_DIR "/assets/Common/GeneralData\", " + sampleOffers())
    {
    }

    void SetUp() override
    {
        id = world.registerPlayer("Mira", 1);
        ASSERT_GT(id, 0);
        // The row is changed before the login, so the client starts out with these values. The
        // tests count down from the 65 gems: a single draw leaves 45, and an exchange for 50
        // leaves 15. Stamina of 1 leaves something for the refill to restore.
        sql("tutorial_state = -1, gem = 65, sta = 1");
        FileUtils* files = FileUtils::getInstance();
        std::vector<std::string> paths = files->getSearchPaths();
        paths.push_back(std::string(GILDMARCH_ASSETS_DIR) + "/Common/SoundEffect");
        files->setSearchPaths(paths);
        // The login ends on the hub; its shop page is where the player spends.
        GameLayerFlowController* flow = GameLayerFlowController::sharedManager();
        login();
        // The logged end of the login may come before the hub layer exists, so up to 120 frames
        // are run until it does.
        for (int frame = 0; frame < 120 && !flow->_gameMenuLayer; ++frame) world.clock.advanceFrames(1);
        ASSERT_TRUE(flow->_gameMenuLayer);
        advance(0.6f);
        hub = flow->_gameMenuLayer;
        hub->switchMenuLayer(GameMenuState_Shop);
        advance(0.5f);
        shop = dynamic_cast<ShopPanel*>(top());
        ASSERT_TRUE(shop);
    }
    void login()
    {
        // Old lines are dropped first. The second login after a restart would otherwise be taken
        // as finished on the strength of the first one's log line.
        world.logs.clear();
        world.client()->gameLogin_login();
        ASSERT_TRUE(world.runUntilLogged("GameLayerFlowController::setLoginFinish()"));
    }

    GamePopupManager* popups() const { return GamePopupManager::sharedInstance(); }
    RQPopup* top() const { return popups()->topOfStack(); }
    void sql(const std::string& assignments)
    {
        // This changes the server's row alone. A client that is already logged in keeps its old
        // balance until an answer corrects it, which the refused draw relies on.
        world.server.sql("UPDATE players SET " + assignments + " WHERE player_id = " + std::to_string(id));
    }
    long long column(const std::string& name)
    {
        return world.server.count("SELECT " + name + " FROM players WHERE player_id = " + std::to_string(id));
    }
    void tap(Node* node)
    {
        // The middle is taken in the node's own space and converted to the window, so the tap
        // lands on the node wherever its parents put it. One frame then lets the tap take effect.
        const Size& size = node->getContentSize();
        InputEntry::testTap(node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
        world.clock.advanceFrames(1);
    }
    void advance(float seconds) { world.clock.advance(seconds); }
    bool answered(const char* completion)
    {
        // Waits for the completion's log line. Clear the logs before the tap that sends the
        // request, or an earlier answer of the same action could satisfy the wait.
        return world.runUntilLogged(std::string("ServerManager::") + completion + "()");
    }
    template <class Popup>
    Popup* waitForTop()
    {
        // Popups come after frames, not answers: a hide, then the owner's next.
        for (int frame = 0; frame < 60 && !dynamic_cast<Popup*>(top()); ++frame) world.clock.advanceFrames(1);
        // The extra time lets the popup finish appearing before it is tapped. The cast is then
        // repeated, so the result is null if something else is on top by now.
        advance(0.3f);
        return dynamic_cast<Popup*>(top());
    }

    // Members are destroyed in reverse order, so the reference to the shop is released before the
    // world it lives in.
    LiveWorld world;
    int id = 0;
    GameMenuLayer* hub = nullptr;
    RefPtr<ShopPanel> shop;
};

// Follows one draw to its end: 65 gems less the price of 20 leave 45 on both sides, and the
// backpack grows by one card.
TEST_F(DrawShopLive, ASingleGemDrawFromTheShopToItsNewCard)
{
    GameManager* game = world.game();
    const unsigned owned = game->getPlayerData()->getPlayerItemArray()->count();
    tap(shop->getGemDrawButton());
    advance(0.3f);
    auto* entry = dynamic_cast<DrawCardGemPopup*>(top());
    ASSERT_TRUE(entry);
    world.logs.clear();
    tap(entry->getSingleButton());
    ASSERT_TRUE(answered("luckyDraw_getIsResumeCompleted"));
    auto* panel = waitForTop<DrawCardPanel>();
    ASSERT_TRUE(panel);
    // The panel is on screen before its cards are there, so the test waits for all 16 results
    // before it looks at balances or the board.
    ASSERT_TRUE(world.runUntil([&] { return panel->getResultArray()->count() == 16; }));
    EXPECT_EQ(game->getMagicGem(), 45);
    EXPECT_EQ(column("gem"), 45);
    // The show of a new draw takes 8.5 s; the little extra makes sure that the deck stage has been
    // reached.
    advance(8.6f);
    ASSERT_EQ(panel->getCurrentStatus(), DrawCardFlowStatus_ShowDeck);
    EXPECT_EQ(panel->getAvailableDrawCount(), 1);
    tap(panel->getStartButton());
    advance(4.1f);
    ASSERT_EQ(panel->getCurrentStatus(), DrawCardFlowStatus_PickCard);

    // The first result is remembered before the tap, because place 10 is expected to turn up this
    // card and not the one at its own index.
    auto* first = static_cast<Item*>(panel->getResultArray()->objectAtIndex(0));
    world.logs.clear();
    tap(panel->getChoiceItem(10));
    ASSERT_TRUE(answered("luckyDraw_acceptDrawResultCompleted"));
    advance(0.6f);
    EXPECT_EQ(panel->getChoiceItem(10)->getItemID(), first->itemID) << "the server's first card, whichever was tapped";
    tap(panel->getBackItem());
    advance(0.3f);
    tap(panel->getQuitButton());
    auto* quit = dynamic_cast<ConfirmQuitDrawPopup*>(top());
    ASSERT_TRUE(quit);
    world.logs.clear();
    tap(quit->getConfirmItem());
    ASSERT_TRUE(answered("luckyDraw_finishLuckyDrawCompleted"));
    advance(0.3f);
    EXPECT_EQ(top(), shop.get());
    EXPECT_EQ(game->getPlayerData()->getPlayerItemArray()->count(), owned + 1);
    // Both sides must agree on the next card id, or later cards would be numbered differently by
    // client and server.
    EXPECT_EQ(game->getGameData()->nextItemUniqueId, column("next_item_uid"));
}

// The server's row drops to 0 gems after the login, so the client still believes in 65 and sends a
// draw that the server turns down.
TEST_F(DrawShopLive, ARefusedDrawClosesThePanelAndSwitchesTheHubBack)
{
    sql("gem = 0");
    // The panel is created directly, without the entry popup and its checks. The reference keeps
    // it alive after it has left the stack, so that isInStack() can still be asked about it.
    RefPtr<DrawCardPanel> panel = DrawCardPanel::create(LuckyDrawType_GemDraw, false);
    popups()->showPopup(panel.get(), nullptr, shop->getParent(), shop->getZOrder() + 1, shop.get());
    world.clock.advanceFrames(1);
    // The hub takes no touches while the panel is up, and must take them again once both the panel
    // and the notice are gone.
    EXPECT_FALSE(hub->getTouchEnableState());
    ASSERT_TRUE(world.runUntilLogged("Error, check with server"));
    advance(0.3f);
    EXPECT_FALSE(popups()->isInStack(panel.get()));
    EXPECT_EQ(world.game()->getMagicGem(), 0) << "the corrected balance";
    top()->triggerClose();  // the server client's not-enough-gems notice
    advance(0.3f);
    EXPECT_TRUE(hub->getTouchEnableState());
}

// Spends the 65 gems in three steps: 50 for the exchange leave 15, and the backpack and the refill
// together take 10, which leaves 5. After a restart the same values have to come back with a new
// login.
TEST_F(DrawShopLive, AnExchangeTheBackpackAndARefillAreChargedByTheServerAndSurviveARestart)
{
    GameManager* game = world.game();
    tap(shop->getExchangeButton());
    auto* centre = waitForTop<StoreExchangeCenterPopup>();
    ASSERT_TRUE(centre);
    // The offer buttons exist once the server's list has arrived, and getOfferButton() gives null
    // until then.
    ASSERT_TRUE(world.runUntil([&] { return centre->getOfferButton(6) != nullptr; }));
    EXPECT_EQ(centre->getTabOffers()->count(), 12u) << "the sample's twelve gold offers";
    tap(centre->getOfferButton(2));
    auto* confirmation = waitForTop<ExchangeConfirmationPopup>();
    ASSERT_TRUE(confirmation);
    EXPECT_EQ(confirmation->getQuestionLabel()->getString(), "確認用50魔晶石兌換5000金幣嗎？");
    // The gold is noted before the exchange because SetUp() does not set it, so the checks are
    // made on the difference of 5000.
    const int gold = game->getGoldCnt();
    world.logs.clear();
    tap(confirmation->getConfirmItem());
    advance(0.3f);  // sent once the confirmation has hidden
    ASSERT_TRUE(answered("shop_makeExchangeCompleted"));
    auto* reward = waitForTop<RewardPopup>();
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->getRewardItem()->getGold(), 5000);
    EXPECT_EQ(game->getGoldCnt(), gold + 5000);
    EXPECT_EQ(game->getMagicGem(), 15);
    reward->triggerClose();
    advance(0.3f);
    centre->triggerClose();
    advance(0.3f);

    tap(shop->getBackpackButton());
    auto* extend = waitForTop<ExtendInventoryNoticePopup>();
    ASSERT_TRUE(extend);
    world.logs.clear();
    tap(extend->getConfirmItem());
    ASSERT_TRUE(answered("shop_extendBagCompleted"));
    advance(0.5f);
    top()->triggerClose();  // the success notice
    advance(0.3f);

    tap(shop->getStaminaButton());
    auto* refill = waitForTop<RestoreEnergyNoticePopup>();
    ASSERT_TRUE(refill);
    world.logs.clear();
    tap(refill->getConfirmItem());
    ASSERT_TRUE(answered("shop_recoverStaCompleted"));
    EXPECT_EQ(game->getMagicGem(), 5);
    // Rows and stamina are noted before the restart, to be compared with what the second login
    // brings.
    const int rows = game->getGameData()->backpackSize;
    const int stamina = game->getPlayerData()->playerSTA;

    world.restartLiveClient();
    login();
    EXPECT_EQ(game->getMagicGem(), 5);
    EXPECT_EQ(game->getGoldCnt(), gold + 5000);
    EXPECT_EQ(game->getGameData()->backpackSize, rows);
    EXPECT_EQ(rows, column("backpack_rows"));
    EXPECT_EQ(game->getPlayerData()->playerSTA, stamina);
}

}  // namespace
