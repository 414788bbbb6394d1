// The shop page over the hub, and a gem draw's face-up board, as a player
// sees them, drawn on the test clock.
#include "GamePopupManager.h"
#include "HubWorld.h"
#include "Panel/DrawCardPanel.h"
#include "PictureTest.h"
#include "Tools/ServerManager.h"
#include "renderer/Renderer.h"
#include "scene/Director.h"

using namespace engine;

using ShopPicture = HubWorld;

// Compares two frames with stored references: the shop page over the hub, then the board of a
// finished gem draw. The server's answer is written by hand, so the cards are the same on each
// run.
TEST_F(ShopPicture, TheShopPageAndADrawsFaceUpBoard)
{
    SKIP_WITHOUT_RENDERER();
    game()->setMagicGem(40);
    openHub(GameMenuState_Shop);
    advance(0.5f);
    ASSERT_TRUE(Director::getInstance()->drawFrame());
    EXPECT_TRUE(picturetest::matchesReference(Renderer::getInstance()->readFrame(), "shop_page"));

    DrawCardPanel* panel = DrawCardPanel::create(LuckyDrawType_GemDraw, false);
    GamePopupManager::sharedInstance()->showPopup(panel, nullptr, hub(), 1, nullptr);
    frames(1);
    std::string results;
    // Makes 16 results whose ids are all different, since 7 and 23 share no factor: 1, 8, 15, 22,
    // 6 and so on. Items 5, 10 and 15 get type 2.
    for (int i = 0; i < 16; ++i)
        results += std::string(i ? "," : "") + R"({"itemType":)" + (i % 5 == 4 ? "2" : "1") + R"(,"itemId":)" +
                   std::to_string(1 + (i * 7) % 23) + "}";
    answerAll();
    ServerManager* client = ServerManager::sharedManager();
    client->setResBodyStr(String::create(
        R"({"resBody":{"curGold":900,"curGem":20,"curFriendPoint":60,"isResume":false,"drawState":1,"drawKey":"GemDraw",)"
        R"("resultAry":[)" + results + R"(],"nextDrawIndex":0,"availableDrawCount":1,"refreshCost":10,"additionDrawCost":15}})"));
    client->luckyDraw_makeLuckyDrawCompleted();
    advance(9);
    // The status is asserted before the picture is taken, so a flow that has not reached the deck
    // fails here with a clear reason.
    ASSERT_EQ(panel->getCurrentStatus(), DrawCardFlowStatus_ShowDeck);
    ASSERT_TRUE(Director::getInstance()->drawFrame());
    EXPECT_TRUE(picturetest::matchesReference(Renderer::getInstance()->readFrame(), "draw_board"));
}
