// The result screen after a won battle: the win timeline, the result board,
// the reward board with its cards, the first-clear and all-clear notices,
// the gated exit and its leaderboard reports, on the test clock.
#include <gtest/gtest.h>

#include "Battle/Item.h"
#include "Core/GameLayerFlowController.h"
#include "Deck/CardSprite.h"
#include "InGame/PlayerAvatarSprite.h"
#include "KTPlayStandIn.h"
#include "Popup/DungeonAllClearRewardPopup.h"
#include "Popup/FriendPointCheckPopup.h"
#include "Popup/SimpleNoticePopup.h"
#include "ResultWorld.h"
#include "Tutorial/TutorialManager.h"
#include "effects/ProgressTimer.h"
#include "labels/LabelTTF.h"
#include "GamePopupManager.h"
#include "input/TouchDispatcher.h"
#include "KTErrorC.h"
#include "menus/MenuItem.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrameCache.h"

namespace {

// Plays won battles to their end screen and checks what a player sees and can do there, from the
// win animation to the way out. A test describes the win and any card drops first, hands them to
// winWith(), then moves the clock with wait() and reads the screen through endScreen(). The order
// on screen is fixed: result board, EXP bar, gold and cards, notices, and then the exit, which is
// marked by exitEnabled. Tests that run several cases leave the battle and start a new one for
// each, because an end screen belongs to one result.
class GameEndLayerTest : public ResultWorld {
protected:
    void TearDown() override
    {
        // Accounts, the login and the recorded calls are reached through static functions and so
        // outlive a test; without the reset a later test would begin logged in.
        KTPlayStandIn::reset();
        ResultWorld::TearDown();
    }
    // The level-10 player's span on the sample curve, and a win inside it.
    Win winInsideTheLevel() const
    {
        // Level 10 starts at expCurve(8), so the player stands 10 EXP into it and gains 20. The
        // levels keep the defaults of Win, 10 before and after, so no level is gained.
        Win win;
        win.expBefore = GameEndLayer::expCurve(8) + 10;
        win.expAfter = win.expBefore + 20;
        return win;
    }
    CardSprite* cardPlace(int tag) const
    {
        // Gives null when no child has the tag or the child is no CardSprite. The screen is looked
        // up anew on each call, so the helper stays valid after a new battle has replaced it.
        return dynamic_cast<CardSprite*>(endScreen()->rewardCardNode->getChildByTag(tag));
    }
    // A card the player had obtained before (rarity 1), or one first obtained now.
    Item* card(int devilId, bool firstObtained = false)
    {
        // The unlock is what makes a card count as obtained before. A first obtained card skips
        // it, and the screen then stops at that card to show its details.
        if (!firstObtained) {
            game()->setItemUnlocked(devilId, 1);
            game()->removeItem(devilId);  // its pending "new" mark
        }
        return Item::createItemDevilCardFromDevil(devilId, 1);
    }
    // Runs until the exit acts, for at most the time given; false when it never did.
    bool waitForExit(float limit)
    {
        // The flag is read before each frame, so an exit that is already enabled costs no time,
        // and the clock stops at the frame that enabled it. The read after the loop covers the
        // last frame.
        for (unsigned int frame = 0; frame < engine::TestClock::framesFor(limit); ++frame) {
            if (endScreen()->exitEnabled) return true;
            runLoopFrames(1);
        }
        return endScreen()->exitEnabled;
    }
    // Goes straight to the handler, past the touch system, so it can press the button at moments
    // when a touch would do something else, such as opening the result board early.
    void pressConfirm() { endScreen()->buttonPressed(endScreen()->confirmBattleResultButton.get()); }
};

TEST_F(GameEndLayerTest, TheWinPlaysItsTimelineThenTheResultBoardAfterTwoSeconds)
{
    winWith(winInsideTheLevel());
    GameEndLayer* end = endScreen();
    ASSERT_NE(end, nullptr) << "the win's answer opens the end screen";
    EXPECT_FALSE(logs.containsSubstring("no sprite frame named 'hero_01.png'")) << "the hero sheet is loaded";
    ASSERT_NE(end->playerSprite, nullptr);
    EXPECT_EQ(end->playerSprite->getContentSize(), engine::Size(100, 120)) << "the hero's picture of the hero sheet";
    EXPECT_STREQ(end->getAnimationName(), "ShowWin");
    EXPECT_FALSE(end->gameloseLabel->isVisible());
    ASSERT_NE(end->getPlayerAvatarSprite(), nullptr);
    EXPECT_EQ(end->getPlayerAvatarSprite()->getParent(), end->winLoseLayer.get()) << "the hero's own avatar replaces the scene's";
    EXPECT_EQ(end->getPlayerAvatarSprite()->avatarAnimMode, PlayerAvatarSprite::Mode_Scene) << "switched to its scene sequences";
    EXPECT_FLOAT_EQ(end->getPlayerAvatarSprite()->getScale(), 0.75f);
    EXPECT_EQ(end->rewardCardNode->getChildrenCount(), static_cast<unsigned int>(GameEndLayer::kCardPlaces));
    // Place 6 is the second column of the second row, five places to a row: one step of 45 to the
    // right and one of 48 down from the first place at 68, 194.
    EXPECT_FLOAT_EQ(cardPlace(6)->getPositionX(), 68 + 45);
    EXPECT_FLOAT_EQ(cardPlace(6)->getPositionY(), 194 - 48 - 1) << "card sprites sit a point below where they are put";

    // The clock reads 0.05 s, 0.15 s, 1.85 s and 2.05 s at the four stops below. They bracket the
    // victory sound at about 0.1 s and the board at 2 s from both sides.
    wait(0.05f);
    EXPECT_EQ(effectsPlayed("SE_Victory.mp3"), 0);
    wait(0.1f);
    EXPECT_EQ(effectsPlayed("SE_Victory.mp3"), 1);
    wait(1.7f);
    EXPECT_FALSE(end->resultBoardShown);
    wait(0.2f);
    EXPECT_TRUE(end->resultBoardShown);
    EXPECT_STREQ(end->getAnimationName(), "ShowResultBoard");
    EXPECT_EQ(text(end->levelRegionNameLabel.get()), "火焰山脈");
    EXPECT_EQ(text(end->levelNameLabel.get()), "第9關");
    EXPECT_EQ(text(end->heroLevelLabel.get()), "10") << "the level before the battle";
    ASSERT_NE(end->expBar, nullptr);
    // The scene's sprite merely marks a place: the timer bar is put at its position and the sprite
    // itself is hidden.
    EXPECT_FALSE(end->heroExpBarPosSprite->isVisible());
    EXPECT_EQ(end->expBar->getPosition(), end->heroExpBarPosSprite->getPosition());
    // Still 0 although the player is already 10 EXP into the level, because the first segment,
    // which sets the start value, has not begun.
    EXPECT_FLOAT_EQ(end->expBar->getPercentage(), 0);
}

TEST_F(GameEndLayerTest, TheHeroPictureSurvivesTheRegistrationSheetThatSharesItsName)
{
    // A new player's road: the registration sheet (whose hero pictures share
    // the hero sheet's names) is loaded before the hero sheet and unloaded
    // when the registration ends, before the first battle's result.
    auto* frames = engine::SpriteFrameCache::getInstance();
    // Taken out first so that the two sheets can be loaded in the order that matters here,
    // registration before hero.
    frames->removeSpriteFramesFromFile("hero.plist");
    ASSERT_TRUE(frames->addSpriteFramesWithFile("register.plist"));
    ASSERT_TRUE(frames->addSpriteFramesWithFile("hero.plist"));
    // Both sheets name a 'hero_01.png'. Unloading the older one must leave the frame that the hero
    // sheet has put in its place, or the result screen would find no picture.
    frames->removeSpriteFramesFromFile("register.plist");
    winWith(winInsideTheLevel());
    ASSERT_NE(endScreen(), nullptr);
    EXPECT_FALSE(logs.containsSubstring("no sprite frame named 'hero_01.png'"));
    // The size tells the two pictures apart: 100 by 120 belongs to the hero sheet's.
    EXPECT_EQ(endScreen()->playerSprite->getContentSize(), engine::Size(100, 120));
}

TEST_F(GameEndLayerTest, ATouchBeforeTwoSecondsShowsTheResultBoardAtOnceAndTheDelayedCallDoesNothing)
{
    winWith(winInsideTheLevel());
    wait(1);
    tap(160, 300);
    EXPECT_TRUE(endScreen()->resultBoardShown);
    EXPECT_EQ(effectsPlayed("SE_LevelClear.mp3"), 1);
    // Carries the clock to 2.5 s, past the delayed call. The sound is counted because
    // resultBoardShown would be true whether the board opened once or twice.
    wait(1.5f);
    EXPECT_EQ(effectsPlayed("SE_LevelClear.mp3"), 1) << "the 2 s call finds the board shown";
}

TEST_F(GameEndLayerTest, NoLevelGainedPlaysOneSegmentWithoutTheBadgeAndShowsWhatTheLevelBrings)
{
    const Win win = winInsideTheLevel();
    winWith(win);
    wait(2.1f);
    GameEndLayer* end = endScreen();
    // At 2.1 s the board is up but its segment still waits in the array; it starts 2 s after the
    // board, within the next wait.
    ASSERT_EQ(end->levelUpAnimArray->count(), 1u);
    wait(2.2f);
    EXPECT_EQ(text(end->heroEXPLabel.get()), std::to_string(win.expAfter));
    EXPECT_EQ(text(end->heroLevelLabel.get()), "10");
    EXPECT_EQ(text(end->curLevelNumber.get()), "10");
    // The gains are differences between a segment's start and end level. This one starts and ends
    // at level 10, so both are 0.
    EXPECT_EQ(text(end->heroAddCostLabel.get()), "0");
    EXPECT_EQ(text(end->heroAddSTALabel.get()), "0");
    EXPECT_EQ(text(end->heroCostLabel.get()), std::to_string(game()->getPlayerCostByCaculation(10)));
    // The gains and their arrows fade in even when they are 0. The casts give the list one element
    // type, since labels and sprites are different classes.
    for (engine::Node* faded : {static_cast<engine::Node*>(end->heroAddCostLabel.get()), static_cast<engine::Node*>(end->heroCostArrowSprite.get()),
                                static_cast<engine::Node*>(end->heroAddSTALabel.get()), static_cast<engine::Node*>(end->heroSTAArrowSprite.get())})
        EXPECT_EQ(faded->getOpacity(), 255);
    EXPECT_FALSE(end->levelUpSprite->isVisible());
    EXPECT_FALSE(end->levelledUp);
    EXPECT_EQ(effectsPlayed("SE_LevelUp.mp3"), 0);
}

TEST_F(GameEndLayerTest, WithoutCardsOrFirstClearTheExitActsRightAfterTheGoldRoll)
{
    Win win = winInsideTheLevel();
    win.earnedGold = 345;
    winWith(win);
    GameEndLayer* end = endScreen();
    wait(2.1f);
    // With no drops all card places stay hidden, so there is no card to turn and nothing delays
    // the exit after the gold.
    for (int tag = 0; tag < GameEndLayer::kCardPlaces; ++tag) EXPECT_FALSE(cardPlace(tag)->isVisible()) << tag;
    ASSERT_TRUE(waitForExit(4));
    EXPECT_EQ(text(end->rewardGoldLabel.get()), "345");
    EXPECT_TRUE(end->rewardBoardLayer->isVisible()) << "the reward board has shown";
    // The exit can be enabled by a closing notice or directly. No popup here proves that it was
    // the direct way.
    EXPECT_EQ(topPopup(), nullptr) << "no notice without a first clear";
    EXPECT_FALSE(end->confirmBattleResultButton->isSelected()) << "the button's normal look again";
}

TEST_F(GameEndLayerTest, EachWonCardTurnsOverAndTheBoardShowsAtMostTenOfThem)
{
    struct Case { const char* what; int cards; int shown; };
    for (const Case& c : {Case{"three cards", 3, 3}, Case{"twelve cards", 12, 10}}) {
        SCOPED_TRACE(c.what);
        // The fixture has a battle running already, and so does the case before, so each case ends
        // that one and begins its own.
        leaveBattle();
        startBattle();
        std::vector<Item*> cards;
        // The ids run 1, 2, 3, 4 and start over, so twelve cards are three of each. None is first
        // obtained: a new card would open its overlay and hold up the turning.
        for (int i = 0; i < c.cards; ++i) cards.push_back(card(1 + i % 4));
        // The drops have to be in the battle before it is won, because the end screen takes its
        // cards from the result.
        dropCards(cards);
        winWith(winInsideTheLevel());
        GameEndLayer* end = endScreen();
        EXPECT_EQ(end->rewardCardArray->count(), static_cast<unsigned int>(c.cards)) << "every card stays recorded";
        wait(2.1f);
        // With twelve cards the ten places 0 to 9 show, and with three the places 0 to 2. The
        // cards still lie face down at 2.1 s.
        for (int tag = 0; tag < GameEndLayer::kCardPlaces; ++tag) EXPECT_EQ(cardPlace(tag)->isVisible(), tag < c.shown) << tag;
        EXPECT_TRUE(cardPlace(0)->isShowingCardBack());
        ASSERT_TRUE(waitForExit(8));
        // The index counts cards turned, not cards won, so it stops at 10 of twelve and the exit
        // does not wait for the two that have no place.
        EXPECT_EQ(end->earnedCardIndex, c.shown);
        for (int tag = 0; tag < c.shown; ++tag) EXPECT_FALSE(cardPlace(tag)->isShowingCardBack()) << tag;
    }
}

TEST_F(GameEndLayerTest, ANewCardWaitsInTheDetailOverlayUntilATouchClosesIt)
{
    // The new card comes first and a known one second, so the test can see whether the second
    // waits while the overlay is open.
    dropCards({card(20, true), card(3)});
    winWith(winInsideTheLevel());
    GameEndLayer* end = endScreen();
    wait(6);
    ASSERT_NE(end->getItemDetailDesLayer(), nullptr) << "a card first obtained is shown as new";
    EXPECT_EQ(end->getItemDetailDesLayer()->getItem()->itemID, 20);
    // The index has moved on before the overlay closes: the new card counts as turned while its
    // details are shown.
    EXPECT_EQ(end->earnedCardIndex, 1);
    wait(5);
    EXPECT_EQ(end->earnedCardIndex, 1) << "nothing turns while the overlay waits";
    EXPECT_FALSE(end->exitEnabled);
    tap(160, 20);
    EXPECT_NE(end->getItemDetailDesLayer(), nullptr) << "a touch in its bottom band keeps it open";
    EXPECT_EQ(end->earnedCardIndex, 1);
    // That touch slid the view's information boards away; the next one on the
    // card is the view's own and brings them back; one above them closes it.
    wait(0.5f);
    tap(160, 540);
    EXPECT_NE(end->getItemDetailDesLayer(), nullptr);
    wait(0.5f);
    tap(160, 540);
    EXPECT_EQ(end->getItemDetailDesLayer(), nullptr);
    // One second is enough because a single known card is left, and the closing touch lets the
    // turning go on by itself.
    EXPECT_TRUE(waitForExit(1));
    EXPECT_EQ(end->earnedCardIndex, 2);
}

TEST_F(GameEndLayerTest, AFirstClearShowsOneNoticeChosenByItsAmountsAndTheExitActsAsItHides)
{
    struct Case { const char* what; const char* reward; int kind; const char* body; };
    // The kind follows from the amounts: gems are told first, and gold or friend points when the
    // gems are 0. "Potion" adds to none of the three, so its amount of 9 gives no notice. A null
    // body marks that case.
    const Case cases[] = {
        {"gems", R"({"itemKey":"Gem","amount":3})", SimpleNoticeType_Gem, "恭喜！你獲得了3個魔法石。"},
        {"gold while the gems are 0", R"({"itemKey":"Gold","amount":5})", SimpleNoticeType_Coin, "恭喜！你獲得了5金幣。"},
        {"friend points", R"({"itemKey":"FriendPoint","amount":7})", SimpleNoticeType_FriendPoint, "恭喜！你獲得了7點友情點數。"},
        {"all three amounts 0", R"({"itemKey":"Potion","amount":9})", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        leaveBattle();
        // Popups live in a shared manager, so one left open by the case before would be taken for
        // this case's notice.
        GamePopupManager::purgeSharedInstance();
        startBattle();
        Win win = winInsideTheLevel();
        win.firstClear = true;
        win.firstClearReward = c.reward;
        winWith(win);
        GameEndLayer* end = endScreen();
        wait(6);
        if (!c.body) {
            EXPECT_TRUE(end->exitEnabled) << "nothing to tell: the exit acts at once";
            EXPECT_EQ(topPopup(), nullptr);
            continue;
        }
        auto* notice = dynamic_cast<SimpleNoticePopup*>(topPopup());
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->getNoticeType(), c.kind);
        EXPECT_EQ(notice->getBodyLabel()->getString(), c.body);
        // The screen has to be the notice's delegate, for it is the notice's hiding that enables
        // the exit.
        EXPECT_EQ(notice->getPopupDelegate(), end);
        EXPECT_FALSE(end->exitEnabled);
        notice->buttonPressed(notice->getCloseItem());
        EXPECT_TRUE(end->exitEnabled) << "enabled as the notice starts to hide";
    }
}

TEST_F(GameEndLayerTest, TheAllClearRewardFollowsTheNoticeOnlyWithAllThreeAmounts)
{
    for (bool complete : {true, false}) {
        SCOPED_TRACE(complete ? "complete" : "without its gold");
        leaveBattle();
        GamePopupManager::purgeSharedInstance();
        startBattle();
        Win win = winInsideTheLevel();
        win.firstClear = true;
        win.firstAllClear = true;
        win.firstClearReward = R"({"itemKey":"Gem","amount":3})";
        win.allClearReward = R"({"itemKey":"Gold","amount":5000})";
        winWith(win);
        // Removed after the win, because the answer is what fills this dictionary. It names just
        // gold, yet all three amounts are present: the gem label below shows "0".
        if (!complete) game()->getAllClearRewardDict()->removeObjectForKey("Gold");
        wait(6);
        auto* notice = dynamic_cast<SimpleNoticePopup*>(topPopup());
        ASSERT_NE(notice, nullptr);
        notice->buttonPressed(notice->getCloseItem());
        // The reward opens after the first notice has hidden, so the test closes that notice and
        // gives it time to go.
        wait(1);
        auto* allClear = dynamic_cast<DungeonAllClearRewardPopup*>(topPopup());
        EXPECT_EQ(allClear != nullptr, complete);
        if (!allClear) continue;
        EXPECT_EQ(allClear->getParent(), endScreen());
        // The label takes the 5000 gold of the all-clear reward, not the 3 gems of the first
        // clear, which had a notice of their own.
        EXPECT_EQ(allClear->getGoldLabel()->getString(), "5000");
        EXPECT_EQ(allClear->getGemLabel()->getString(), "0");
    }
}

TEST_F(GameEndLayerTest, TheConfirmButtonActsOnlyOnceTheExitIsEnabled)
{
    winWith(winInsideTheLevel());
    GameEndLayer* end = endScreen();
    wait(1);
    // Clears the sounds of the win animation, so that the count below is that of this press.
    clearSounds();
    pressConfirm();
    EXPECT_EQ(effectsPlayed("SE_Click.mp3"), 1);
    EXPECT_EQ(topPopup(), nullptr) << "pressed before the exit: only the click";
    ASSERT_TRUE(waitForExit(6));
    // A real touch on the button this time, which also checks that the scene connects the button
    // to the handler.
    tap(160, 70);
    auto* offer = dynamic_cast<FriendPointCheckPopup*>(topPopup());
    ASSERT_NE(offer, nullptr) << "the scene's button leaves for the friend offer";
    EXPECT_EQ(offer->getParent(), end);
    EXPECT_EQ(offer->getPopupDelegate(), end);
}

TEST_F(GameEndLayerTest, InTheTutorialTheExitGoesStraightToTheGameMenu)
{
    winWith(winInsideTheLevel());
    ASSERT_TRUE(waitForExit(8));
    // Set once the exit is enabled, since the handler reads the state when the button is pressed.
    // The result screen before it plays as for any other player.
    game()->getGameData()->tutorialStartState = 33;
    pressConfirm();
    EXPECT_EQ(game()->_nextGameState, GameState_GameMenu);
    EXPECT_EQ(topPopup(), nullptr);
}

TEST_F(GameEndLayerTest, ALoggedInPlayerReportsTheNewLevelAndProgressAndEachReportIsLogged)
{
    struct Case { const char* what; bool loggedIn; std::vector<std::string> reports; };
    const Case cases[] = {
        {"logged in", true, {"reportScore lbid_lv 11", "reportScore lbid_prog 13"}},
        {"not logged in", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        leaveBattle();
        GamePopupManager::purgeSharedInstance();
        // The recorded calls would otherwise pile up, and the case that is not logged in would
        // find the reports of the first.
        KTPlayStandIn::reset();
        startBattle();
        if (c.loggedIn) {
            KTPlayStandIn::addAccount({"u1", "Mira", "7", {}});
            KTPlayStandIn::logInAs("u1");
        }
        Win win;
        // Level 11 starts at expCurve(9), so 5 EXP above it is a valid place in the new level.
        win.expBefore = GameEndLayer::expCurve(8) + 10;
        win.levelAfter = 11;
        win.expAfter = GameEndLayer::expCurve(9) + 5;
        win.firstClear = true;
        win.firstClearReward = R"({"itemKey":"Gem","amount":3})";
        winWith(win);
        wait(6);
        auto* notice = dynamic_cast<SimpleNoticePopup*>(topPopup());
        ASSERT_NE(notice, nullptr);
        // Closing the notice enables the exit; without it the press below would give the click
        // sound and no reports.
        notice->buttonPressed(notice->getCloseItem());
        ASSERT_TRUE(endScreen()->levelledUp);
        // From here on the logs and the request count show what the confirm press causes, not what
        // the win did.
        logs.clear();
        const size_t sent = requests().size();
        pressConfirm();
        std::vector<std::string> reports;
        // rfind() from position 0 finds the text at the very start or not at all, so this keeps
        // the calls that begin with "reportScore" and drops the rest, such as login calls.
        for (const std::string& call : KTPlayStandIn::calls())
            if (call.rfind("reportScore", 0) == 0) reports.push_back(call);
        EXPECT_EQ(reports, c.reports);
        EXPECT_EQ(logs.contains("Player is level up. new lv : 11"), c.loggedIn);
        EXPECT_EQ(logs.contains("Player progress is updated. new progress : 13"), c.loggedIn);
        // A report that succeeds is followed by a request to the game's own server, which needs a
        // few frames to go out.
        wait(0.2f);
        std::vector<std::string> scoreLogs;
        for (size_t i = sent; i < requests().size(); ++i)
            if (requests()[i].rfind("ktp_submit", 0) == 0) scoreLogs.push_back(requests()[i]);
        if (!c.loggedIn) {
            EXPECT_TRUE(scoreLogs.empty());
            continue;
        }
        // One request for each leaderboard, level before progress, with the scores as text.
        ASSERT_EQ(scoreLogs.size(), 2u);
        EXPECT_EQ(scoreLogs[0], R"(ktp_submit {"kt_uid" : "u1", "lbid" : "lbid_lv", "score" : "11"})");
        EXPECT_EQ(scoreLogs[1], R"(ktp_submit {"kt_uid" : "u1", "lbid" : "lbid_prog", "score" : "13"})");
    }
}

TEST_F(GameEndLayerTest, AFailedLeaderboardReportIsOnlyLogged)
{
    KTPlayStandIn::addAccount({"u1", "Mira", "7", {}});
    KTPlayStandIn::logInAs("u1");
    KTPlayStandIn::forceNextError(500, "board closed");
    // The error may be null: the log line then carries code 0 and an empty description.
    GameEndLayer::ktReportScoreCallBack(false, "lbid_lv", 11, nullptr);
    EXPECT_TRUE(logs.contains("KT Play submit score failed with code : 0, des : "));
    KTErrorC error{500, "board closed"};
    const size_t sent = requests().size();
    GameEndLayer::ktReportScoreCallBack(false, "lbid_lv", 11, &error);
    EXPECT_TRUE(logs.contains("KT Play submit score failed with code : 500, des : board closed"));
    // A failed report sends no score to the server, unlike one that succeeds.
    EXPECT_EQ(requests().size(), sent);
}

TEST_F(GameEndLayerTest, AShareReplyMarksTheResultSharedOnlyOnSuccess)
{
    winWith(winInsideTheLevel());
    GameEndLayer* end = endScreen();
    // The reply is handed in directly, so no share dialog is needed. The failure comes first,
    // while shareDone still has its starting value.
    end->handleFBShareCompleted(false);
    EXPECT_TRUE(logs.contains("GameEndLayer, fb share failed"));
    EXPECT_FALSE(end->shareDone);
    end->handleFBShareCompleted(true);
    EXPECT_TRUE(logs.contains("GameEndLayer, fb share completed"));
    EXPECT_TRUE(end->shareDone);
}

}  // namespace
