// The card-draw panel and its statuses, driven by taps and the test clock
// with canned server answers.
#include <gtest/gtest.h>

#include "Battle/Item.h"
#include "DrawShopWorld.h"
#include "Panel/DrawCardChoiceItem.h"
#include "Popup/ConfirmQuitDrawPopup.h"
#include "Popup/InsufficientGemNoticePopup.h"
#include "Popup/SimpleNoticePopup.h"
#include "PlayerSetting/ItemDetailLayer.h"
#include "labels/LabelTTF.h"
#include "menus/Menu.h"

using namespace engine;

namespace {

// Builds the server's answer to a pick. The balances are fixed; next is the draw index after the
// pick, available the free picks left and cost the price of an extra one. The panel reveals result
// next - 1, so pickAnswer(1, 1) opens the first result.
std::string pickAnswer(int next, int available, int cost = 15)
{
    return R"({"curGold":900,"curGem":40,"curFriendPoint":60,"nextDrawIndex":)" + std::to_string(next) +
           R"(,"availableDrawCount":)" + std::to_string(available) + R"(,"additionDrawCost":)" + std::to_string(cost) + "}";
}

// Drives the panel through helpers that build on each other: openShownBoard stops at the face-up
// board, openPickBoard goes on through the shuffle, and pick needs the covered board that
// openPickBoard leaves, with taps enabled.
class Panel : public drawshoptest::DrawShopWorld, public ::testing::Test {
protected:
    int status() const { return panel->getCurrentStatus(); }
    DrawCardChoiceItem* card(int i) const { return panel->getChoiceItem(i); }
    // Counts over the whole log of sent requests, so expected numbers add up across a test: two
    // picks and a confirmed extra pick give 3.
    int sentCount(const std::string& key) const
    {
        int n = 0;
        for (const auto& s : sent()) n += s.actionKey == key;
        return n;
    }
    // A new draw up to its face-up board, ready for taps.
    void openShownBoard(const std::string& results, int available = 1)
    {
        // The arguments after the results say that the draw is not a resumed one, that no card is
        // picked yet and how many free picks there are.
        openPanel(drawAnswer(results, false, 0, available));
        runToShowDeck();
        ASSERT_EQ(status(), DrawCardFlowStatus_ShowDeck);
        ASSERT_TRUE(panel->getIsEnabled());
    }
    // ... then covered, shuffled and ready for picks.
    void openPickBoard(const std::string& results, int available = 1)
    {
        openShownBoard(results, available);
        tapNode(panel->getStartButton());
        runShuffle();
        ASSERT_EQ(status(), DrawCardFlowStatus_PickCard);
        // The status turns to PickCard slightly before taps are accepted, and this wait covers the
        // gap.
        advance(0.3f);
    }
    // A covered card tapped and its pick answered; the reveal run to its detail.
    void pick(int index, int next, int available)
    {
        // The tap sends the request, and the card opens only once the answer is in. The wait of
        // 0.6 s then outlasts the 0.5 s reveal, after which the detail layer is up.
        tapNode(card(index));
        reply("luckyDraw_acceptDrawResult", pickAnswer(next, available));
        advance(0.6f);
    }
};

TEST_F(Panel, ANewSingleDrawRunsToItsSortedFaceUpBoardWithoutATap)
{
    // Devils 9, 2, 7 and element 2 before twelve devils 1: by item id, and
    // the devil 2 before the element 2 as the server sent them.
    std::string results = R"([{"itemType":1,"itemId":9},{"itemType":1,"itemId":2},{"itemType":1,"itemId":7},)"
                          R"({"itemType":2,"itemId":2})";
    // Twelve more cards bring the four above to the board's 16.
    for (int i = 0; i < 12; ++i) results += R"(,{"itemType":1,"itemId":1})";
    results += "]";
    openPanel(drawAnswer(results));
    ASSERT_EQ(sent().back().actionKey, "luckyDraw_makeLuckyDraw");
    // The body is compared as exact text, so its spacing matters too.
    EXPECT_EQ(sent().back().body, R"({ "drawKey" : "GemDraw", "drawCnt" : 1})");
    EXPECT_FALSE(bar.enabled);  // the hub's bar is off from the show on
    EXPECT_EQ(status(), DrawCardFlowStatus_StartUp);
    advance(1.1f);
    EXPECT_EQ(status(), DrawCardFlowStatus_Intro);
    EXPECT_FALSE(panel->getIsEnabled());
    EXPECT_EQ(playedSounds("SE_RockRotate.mp3"), 1);
    // The clock stands at 5.9 s after this step and at 6.2 s after the next one, so the intro has
    // to end between the two.
    advance(4.8f);
    EXPECT_EQ(status(), DrawCardFlowStatus_Intro);
    advance(0.3f);
    EXPECT_EQ(status(), DrawCardFlowStatus_ShowDeck);  // LoadDeck passed at once: the results came with the draw
    EXPECT_EQ(panel->getPreviousStatus(), DrawCardFlowStatus_LoadDeck);
    EXPECT_EQ(playedSounds("SE_GirlAppear.mp3"), 1);
    EXPECT_EQ(playedSounds("SE_LightFlash.mp3"), 1);
    // The board accepts taps only after its opening animation, although its status is already
    // ShowDeck.
    advance(1.6f);
    EXPECT_TRUE(panel->getIsEnabled());
    EXPECT_EQ(card(0)->getItemID(), 1);
    std::vector<std::pair<int, bool>> lastFour;
    // The twelve devils 1 sort into slots 0 to 11, which leaves the other four cards in slots 12
    // to 15. Both cards with id 2 must keep the order they were sent in.
    for (int i = 12; i < 16; ++i) lastFour.push_back({card(i)->getItemID(), card(i)->getIsDevil()});
    EXPECT_EQ(lastFour, (std::vector<std::pair<int, bool>>{{2, true}, {2, false}, {7, true}, {9, true}}));
    EXPECT_EQ(panel->getMessageLabel()->getString(), "這16張魔神卡是你想要的嗎?\n如果不合心意，可以重刷唷!");
    EXPECT_TRUE(panel->getRefreshButton()->isVisible());
    EXPECT_TRUE(panel->getStartButton()->isVisible());
    EXPECT_EQ(panel->getDrawCountLabel()->getString(), "1");
    EXPECT_EQ(panel->getBalanceLabel()->getString(), "40");
    EXPECT_TRUE(asserts().empty());
}

TEST_F(Panel, ARefreshShrinksTheOldCardsFirstAndTooFewGemsKeepTheBoard)
{
    openShownBoard(devils({3}));
    game()->setMagicGem(9);  // the refresh costs 10
    // With 9 gems the tap opens the notice and sends nothing, so the status and the cards stay as
    // they were.
    tapNode(panel->getRefreshButton());
    EXPECT_EQ(status(), DrawCardFlowStatus_ShowDeck);
    EXPECT_EQ(sentCount("luckyDraw_refreshDrawResult"), 0);
    EXPECT_TRUE(dynamic_cast<InsufficientGemNoticePopup*>(top()));
    top()->triggerClose();
    advance(0.5f);

    // Exactly the price is enough. The balance of 0 checked at the end comes from the last
    // argument of the answer below.
    game()->setMagicGem(10);
    tapNode(panel->getRefreshButton());
    EXPECT_EQ(status(), DrawCardFlowStatus_LoadDeck);
    EXPECT_EQ(sentCount("luckyDraw_refreshDrawResult"), 1);
    reply("luckyDraw_refreshDrawResult", drawAnswer(devils({4, 4, 4}), false, 0, 1, 0));
    // The answer is already in, but the new board also waits for the old cards: at 0.35 s they are
    // still shrinking, and at 0.55 s the board is shown.
    advance(0.35f);
    EXPECT_EQ(status(), DrawCardFlowStatus_LoadDeck);  // the old cards still shrink
    advance(0.2f);
    EXPECT_EQ(status(), DrawCardFlowStatus_ShowDeck);
    EXPECT_FALSE(panel->getIsEnabled());
    advance(1.6f);
    EXPECT_TRUE(panel->getIsEnabled());
    // Cards are sorted by item id, so the highest id ends up in the last slot.
    EXPECT_EQ(card(15)->getItemID(), 4);
    EXPECT_EQ(panel->getBalanceLabel()->getString(), "0");
}

TEST_F(Panel, ACardsDetailComesBackToTheBoardWithoutTheFlash)
{
    openShownBoard(devils({5}));
    // A tap on a face-up card opens its detail and picks nothing.
    tapNode(card(15));
    EXPECT_EQ(status(), DrawCardFlowStatus_CheckCard);
    advance(0.3f);
    ASSERT_TRUE(panel->getDetailLayer());
    EXPECT_TRUE(panel->getIsEnabled());
    EXPECT_TRUE(panel->getBackItem()->isVisible());
    tapNode(panel->getBackItem());
    EXPECT_EQ(status(), DrawCardFlowStatus_ShowDeck);
    EXPECT_EQ(panel->getDetailLayer(), nullptr);
    EXPECT_FALSE(card(0)->getWhiteCover()->isVisible());  // no second flash
    // Coming back takes 0.3 s until taps work, against the 1.6 s allowed when a board is first
    // shown.
    advance(0.3f);
    EXPECT_TRUE(panel->getIsEnabled());
}

TEST_F(Panel, TheShuffleSoundsTwentyTimesAndTapsComeBackAfterIt)
{
    openShownBoard(devils({}));
    // Forgets the sounds of the opening, so the counts below belong to the shuffle alone.
    clearSounds();
    tapNode(panel->getStartButton());
    EXPECT_EQ(status(), DrawCardFlowStatus_ConfirmDeck);
    advance(1.55f);
    EXPECT_EQ(playedSounds("SE_CardSort.mp3"), 0);
    advance(0.1f);
    EXPECT_EQ(playedSounds("SE_CardSort.mp3"), 1);  // the first at 1.6 s
    // The clock goes from 1.65 s to 3.55 s. Nineteen more sounds in those 1.9 s put them about 0.1
    // s apart.
    advance(1.9f);
    EXPECT_EQ(playedSounds("SE_CardSort.mp3"), 20);
    EXPECT_EQ(status(), DrawCardFlowStatus_ConfirmDeck);
    EXPECT_FALSE(panel->getIsEnabled());
    // The status changes only after the last sound, somewhere between 3.55 s and 3.75 s.
    advance(0.2f);
    EXPECT_EQ(status(), DrawCardFlowStatus_PickCard);
    EXPECT_EQ(card(0)->getItemID(), -1);  // the faces are gone until picked
    advance(0.3f);
    EXPECT_TRUE(panel->getIsEnabled());
    EXPECT_EQ(panel->getMessageLabel()->getString(), "請選擇一張魔神卡!");
    EXPECT_FALSE(panel->getQuitButton()->isVisible());  // free picks left
}

TEST_F(Panel, PicksRevealTheServersOrderWhicheverCardIsTapped)
{
    // Server order 9, 8, 7, ...: the board showed them sorted.
    openPickBoard(devils({9, 8, 7, 6}), 2);
    // The first pick takes the first result, 9, although card 11 was tapped: the position on the
    // board has no say in what is revealed.
    pick(11, 1, 1);
    EXPECT_EQ(card(11)->getItemID(), 9);
    EXPECT_TRUE(card(11)->getIsRevealed());
    EXPECT_EQ(status(), DrawCardFlowStatus_RevealCard);
    EXPECT_EQ(playedSounds("SE_GemReward.mp3"), 1);
    ASSERT_TRUE(panel->getDetailLayer());
    tapNode(panel->getBackItem());
    EXPECT_EQ(status(), DrawCardFlowStatus_PickCard);
    advance(0.3f);
    // Next index 2 stands for the second result, 8, and leaves no free picks.
    pick(0, 2, 0);
    EXPECT_EQ(card(0)->getItemID(), 8);

    // A tap on a revealed card shows it again at once.
    tapNode(panel->getBackItem());
    advance(0.3f);
    // This tap sends no request, which the count of 3 further down confirms: two free picks and
    // one paid one.
    tapNode(card(11));
    EXPECT_EQ(status(), DrawCardFlowStatus_RevealCard);
    EXPECT_TRUE(panel->getDetailLayer()->getParent());
    tapNode(panel->getBackItem());
    advance(0.3f);
    // No free picks: the extra-pick offer, with its price in the 13 blanks.
    EXPECT_TRUE(panel->getQuitButton()->isVisible());
    EXPECT_EQ(panel->getCostLabel()->getString(), "15");
    // Without free picks a tap only holds the card and asks; nothing is sent until the confirm
    // button is tapped.
    tapNode(card(5));
    EXPECT_EQ(status(), DrawCardFlowStatus_ConfirmExtraPickCard);
    advance(0.5f);
    // The run of blanks in the message leaves room for the price, which is drawn by its own label.
    EXPECT_NE(panel->getMessageLabel()->getString().find("使用             打開"), std::string::npos);
    EXPECT_TRUE(card(5)->getHold());
    EXPECT_FALSE(card(6)->getHoldGlow()->isVisible());  // no other card pulses
    tapNode(card(6));  // the hold moves
    advance(0.5f);
    EXPECT_TRUE(card(6)->getHold());
    EXPECT_FALSE(card(5)->getHold());
    tapNode(card(6));  // the held card again: back to the picks
    EXPECT_EQ(status(), DrawCardFlowStatus_PickCard);
    advance(0.5f);
    // Going back to the picks dropped the hold, so card 2 is the card that the confirm button will
    // open.
    tapNode(card(2));
    advance(0.5f);
    tapNode(panel->getConfirmButton());
    EXPECT_EQ(sentCount("luckyDraw_acceptDrawResult"), 3);
    EXPECT_EQ(status(), DrawCardFlowStatus_ConfirmExtraPickCard);  // until the answer
    reply("luckyDraw_acceptDrawResult", pickAnswer(3, 0, 20));
    advance(0.6f);
    // Next index 3 reveals the third result, 7, and the same answer raises the price of the next
    // extra pick from 15 to 20.
    EXPECT_EQ(card(2)->getItemID(), 7);
    EXPECT_EQ(panel->getAdditionDrawCost(), 20);
}

TEST_F(Panel, AFailedPickOrOneOutsideTheResultsKeepsThePicks)
{
    openPickBoard(devils({}), 2);
    // The board has 16 results and next - 1 selects one, so 0 would give index -1 and 17 would
    // give index 16, one step outside at either end.
    for (int next : {0, 17}) {
        tapNode(card(4));
        reply("luckyDraw_acceptDrawResult", pickAnswer(next, 1));
        EXPECT_EQ(status(), DrawCardFlowStatus_PickCard) << next;
        EXPECT_EQ(card(4)->getItemID(), -1) << next;
        // A refused answer must leave the stored index alone, or the next pick would start from a
        // wrong place.
        EXPECT_EQ(panel->getNextDrawIndex(), 0);
    }
    reply("luckyDraw_acceptDrawResult", R"({"nextDrawIndex":"1"})");  // unusable: the client's notice
    EXPECT_EQ(status(), DrawCardFlowStatus_PickCard);
    EXPECT_TRUE(asserts().empty());
}

TEST_F(Panel, QuittingAsksOnlyWhileCoveredCardsRemainAndTheEndStopsTheFrames)
{
    openPickBoard(devils({}), 1);
    // Uses up the one free pick, because the quit button stays hidden while free picks remain.
    pick(0, 1, 0);
    tapNode(panel->getBackItem());
    advance(0.3f);
    tapNode(panel->getQuitButton());
    auto* quit = dynamic_cast<ConfirmQuitDrawPopup*>(top());
    ASSERT_TRUE(quit);
    EXPECT_EQ(quit->getTitleLabel()->getString(), "放棄召喚?");
    // Closing the popup counts as declining, so no finish request goes out and the panel stays on
    // its picks.
    tapNode(quit->getCloseItem());  // "取消": the picks go on
    advance(0.5f);
    EXPECT_EQ(sentCount("luckyDraw_finishLuckyDraw"), 0);
    EXPECT_EQ(status(), DrawCardFlowStatus_PickCard);
    tapNode(panel->getQuitButton());
    tapNode(static_cast<ConfirmQuitDrawPopup*>(top())->getConfirmItem());
    advance(0.5f);
    EXPECT_EQ(sentCount("luckyDraw_finishLuckyDraw"), 1);
    // The hub's bar is switched back on as soon as quitting is confirmed, before the finish
    // request is answered.
    EXPECT_TRUE(bar.enabled);

    // Kept to compare with the top of the popup stack after the answer has closed the panel.
    RQPopup* shown = panel.get();
    reply("luckyDraw_finishLuckyDraw", R"({"newItemUid":40,"devilCardData":[]})");
    advance(0.5f);
    EXPECT_NE(top(), shown);
    EXPECT_EQ(panel->getSelectorDict()->count(), 0u);
    advance(1);  // no frame asks for a status once the selectors are gone
    EXPECT_TRUE(asserts().empty());
}

TEST_F(Panel, WithEveryCardRevealedQuittingFinishesAtOnce)
{
    // A resumed draw at index 16 has all of its results revealed, so no covered card is left to
    // give up.
    openPanel(drawAnswer(devils({}), true, 16, 0));
    advance(1.1f);
    ASSERT_EQ(status(), DrawCardFlowStatus_PickCard);
    // The resume notice lies on top of the panel and has to be closed, and its closing run out,
    // before the quit button is tapped.
    top()->triggerClose();  // the resume notice
    advance(0.6f);
    tapNode(panel->getQuitButton());
    // The request is sent by the tap itself, with no confirm popup between.
    EXPECT_EQ(sentCount("luckyDraw_finishLuckyDraw"), 1);
}

TEST_F(Panel, AResumedDrawGoesStraightToItsPicksOrItsFaces)
{
    // Index 3 means three results were already revealed, so the panel skips the board and the
    // shuffle and opens at the picks.
    openPanel(drawAnswer(devils({9, 8, 7, 6}), true, 3, 0));
    advance(1.1f);
    EXPECT_EQ(status(), DrawCardFlowStatus_PickCard);
    auto* notice = dynamic_cast<SimpleNoticePopup*>(top());
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->getTitleLabel()->getString(), "繼續上次進度");
    top()->triggerClose();
    advance(0.6f);
    for (int i = 0; i < 3; ++i) {
        // Slots 0 to 2 are filled in server order, not sorted: 9, 8 and 7.
        EXPECT_EQ(card(i)->getItemID(), 9 - i) << i;
        EXPECT_TRUE(card(i)->getIsRevealed()) << i;
    }
    EXPECT_EQ(card(3)->getItemID(), -1);
    EXPECT_TRUE(card(3)->getCardBack()->isVisible());
    EXPECT_TRUE(panel->getIsEnabled());

    panel->triggerClose();
    advance(0.5f);
    // At index 0 nothing has been picked yet, so the resumed draw opens on its face-up cards
    // instead of the picks.
    openPanel(drawAnswer(devils({9, 8}), true, 0, 1));
    advance(1.1f);
    EXPECT_EQ(status(), DrawCardFlowStatus_ShowDeck);  // no intro
}

TEST_F(Panel, ADrawWithoutResultsClosesThePanelAfterItsNoticeAndSwitchesTheHubBack)
{
    // An empty result list gives the panel nothing to show. It stays visible beneath the notice
    // and closes once the notice is closed.
    openPanel(drawAnswer("[]"));
    advance(0.5f);
    RQPopup* notice = top();
    ASSERT_NE(notice, panel.get());  // the server client's unexpected-error notice
    EXPECT_TRUE(panel->isVisible());
    notice->triggerClose();
    advance(0.5f);
    EXPECT_FALSE(panel->isVisible());
    // Hiding is not enough: the panel must also leave the popup stack.
    EXPECT_FALSE(popups()->isInStack(panel.get()));
    EXPECT_TRUE(bar.enabled);
    EXPECT_EQ(panel->getSelectorDict()->count(), 0u);
    // One more second of frames shows that the closed panel raises no assert once its selectors
    // are gone.
    advance(1);
    EXPECT_EQ(asserts(), std::vector<std::string>{});
}

}  // namespace
