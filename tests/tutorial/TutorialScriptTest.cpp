// The tutorial's script on the hub and at the battle's turn steps: what the
// steps wait for, the set-ups repeated on every try, the steps that move on
// twice, and the battle-loop hold that may never outlast its turn step.
#include <gtest/gtest.h>

#include <functional>

#include "UIElement/CCExtScrollView.h"
#include "GamePopupManager.h"
#include "Panel/ShopPanel.h"
#include "scene/LayerGradient.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "Popup/ConfirmHeroUpgradePopup.h"
#include "Popup/DrawCardGemPopup.h"
#include "Popup/FriendListPopup.h"
#include "Popup/LevelDetailPopup.h"
#include "TutorialWorld.h"
#include "Battle/Item.h"
#include "Tutorial/TutorialBackpackMessagePopup.h"
#include "Tutorial/TutorialMessagePopup.h"
#include "base/Array.h"

using namespace engine;

namespace {
void showOnHub(RQPopup* popup, GameMenuLayer* hub) { GamePopupManager::sharedInstance()->showPopup(popup, nullptr, hub, 1, nullptr); }
}  // namespace

// The step is made pending before any hub exists, so the first tick has nothing to start on and
// must leave it pending; the second tick, with the hub open, moves it on.
TEST_F(TutorialWorld, AChapterOnTheHubStartsOnceTheHubIsShown)
{
    putAt(TutorialState_GameMenu1Prepare, TutorialState_GameMenu1Prepare);
    tick();
    EXPECT_EQ(tutorial()->getNextState(), TutorialState_GameMenu1Prepare) << "no hub yet";
    openHub();
    tick();
    EXPECT_EQ(tutorial()->getNextState(), TutorialState_GameMenu1WorldMap);
    EXPECT_FALSE(tutorial()->isLockingState());
    // The freeze is separate from the step's lock: the state is unlocked here, yet the hub and the
    // map's scroll view both refuse touches.
    EXPECT_FALSE(hub()->getTouchEnableState()) << "frozen";
    EXPECT_FALSE(worldMap()->getMapScrollView()->isTouchEnabled());
}

TEST_F(TutorialWorld, TheCardLessonStartsOnlyOnTheWorldMapPage)
{
    // The hub opens on another page, so a hub alone is shown not to be enough; only the page
    // differs between the two ticks.
    openHub(GameMenuState_PlayerSetting);
    putAt(TutorialState_GameMenu2Prepare, TutorialState_GameMenu2Prepare);
    tick();
    EXPECT_EQ(tutorial()->getNextState(), TutorialState_GameMenu2Prepare);
    hub()->switchMenuLayer(GameMenuState_WorldMap);
    advance(0.5f);
    tick();
    EXPECT_EQ(tutorial()->getNextState(), TutorialState_GameMenu2DevilCard);
}

// Steps that repeat their set-up on every tick while their popup is missing,
// then move on once it is on top.
TEST_F(TutorialWorld, EveryTryStepsRepeatTheirSetUpUntilTheirPopupIsOnTop)
{
    openHub();
    // The popup is held as a factory, so each one is created when its case needs it and not while
    // the table is built. The set-up check is called again after every try.
    struct Case {
        const char* name;
        int step;
        std::function<RQPopup*()> popup;
        std::function<bool()> setUpHolds;
    } cases[] = {
        {"the level detail, step 47", TutorialState_GameMenu2StartBattle4, [] { return LevelDetailPopup::create(); },
         [this] {
             return !hub()->getTouchEnableState() && hub()->getTutorialDarkTop()->getNumberOfRunningActions() > 0;
         }},
        {"the friend list, step 48", TutorialState_GameMenu2Partner,
         [] { return FriendListPopup::create(PlayerCellType_FriendList); },
         [this] { return !hub()->getTouchEnableState(); }},
        {"the shop, step 97", TutorialState_GameMenu4LuckyDraw2, [] { return ShopPanel::create(); },
         [this] { return !hub()->getTouchEnableState(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first argument becomes the current state and the second the pending one, so step 97
        // is tried with 96 behind it.
        putAt(c.step - 1, c.step);
        for (int attempt = 0; attempt < 2; ++attempt) {
            // The hub is enabled again before each tick, so the disabled state found afterwards
            // comes from that tick. The second attempt shows that the set-up is repeated and not
            // just left over from the first.
            hub()->setEnableForAllMainMenuItem(true);
            hub()->addDarkLayerForTutorial(100, 0);
            tick();
            EXPECT_TRUE(c.setUpHolds());
            EXPECT_EQ(tutorial()->getNextState(), c.step) << "still waiting for its popup";
        }
        showOnHub(c.popup(), hub());
        advance(0.5f);
        tick();
        EXPECT_EQ(tutorial()->getTutorialState(), c.step);
        EXPECT_TRUE(tutorial()->isLockingState());
        // The next case begins by expecting its popup to be missing, so nothing may stay on the
        // stack. The game time after each close lets the popup go before the top is read again.
        while (topPopup()) {
            topPopup()->triggerClose();
            advance(0.5f);
        }
    }
}

TEST_F(TutorialWorld, TheEquipLessonWaitsWhileACardsDetailIsOpen)
{
    openHub(GameMenuState_PlayerSetting);
    PlayerSettingLayer* room = hub()->getPlayerSettingLayer();
    ASSERT_NE(room, nullptr);
    // The detail is opened straight on the card room, without the long press a player would use,
    // and the assert after it makes sure the waiting below has something to wait for.
    room->addItemDetailDesLayer(Item::createItemDevilCardFromDevil(1, 1));
    ASSERT_NE(room->getItemDetailDesLayer(), nullptr);
    putAt(TutorialState_GameMenu2ShowCard2, TutorialState_GameMenu2EquipCard1);
    for (int attempt = 0; attempt < 3; ++attempt) {
        tick();
        EXPECT_EQ(tutorial()->getNextState(), TutorialState_GameMenu2EquipCard1) << "the detail is still open";
        EXPECT_FALSE(tutorial()->isLockingState());
    }
    EXPECT_EQ(topPopup(), nullptr) << "no backpack message over the detail";
    // Closing the detail is the only change between the ticks that wait and the tick that runs the
    // step.
    room->removeItemDetailDesLayer(Vec2(160, 520));
    ASSERT_EQ(room->getItemDetailDesLayer(), nullptr);
    tick();
    EXPECT_EQ(tutorial()->getTutorialState(), TutorialState_GameMenu2EquipCard1);
    EXPECT_TRUE(tutorial()->isLockingState());
    advance(0.5f);
    EXPECT_NE(dynamic_cast<TutorialBackpackMessagePopup*>(topPopup()), nullptr);
    while (topPopup()) {
        topPopup()->triggerClose();
        advance(0.5f);
    }
}

TEST_F(TutorialWorld, TheHeroLevelUpStepsWaitForTheConfirmationAndTheRequest)
{
    openHub(GameMenuState_PlayerSetting);
    PlayerSettingLayer* room = hub()->getPlayerSettingLayer();
    ASSERT_NE(room, nullptr);
    putAt(TutorialState_GameMenu3PlayerSetting3, TutorialState_GameMenu3PlayerSetting4);
    // With no confirmation on screen the step stays pending; the same step passes once the popup
    // has had half a second to show.
    tick();
    EXPECT_EQ(tutorial()->getNextState(), TutorialState_GameMenu3PlayerSetting4);
    showOnHub(ConfirmHeroUpgradePopup::create(2, 120, 60, 30, 1, 100, 50, 25), hub());
    advance(0.5f);
    tick();
    EXPECT_EQ(tutorial()->getTutorialState(), TutorialState_GameMenu3PlayerSetting4);

    // Step 69 goes on without a wait once the request is under way, and
    // checkpoint 79 is stored at that moment.
    putAt(TutorialState_GameMenu3PlayerSetting4, TutorialState_GameMenu3StartHeroLevelUp);
    log.clear();
    tick();
    EXPECT_EQ(tutorial()->getNextState(), TutorialState_GameMenu3StartHeroLevelUp) << "no request yet";
    room->levelUpHero();  // the request is sent
    tick();
    EXPECT_EQ(tutorial()->getTutorialState(), TutorialState_GameMenu3StartHeroLevelUp);
    // One tick both enters step 69 and makes its follower pending, with no lock in between. The
    // checkpoint list is compared whole, so a second or a different checkpoint would fail too.
    EXPECT_EQ(tutorial()->getNextState(), TutorialState_GameMenu3HeroLevelUp);
    EXPECT_FALSE(tutorial()->isLockingState());
    EXPECT_EQ(checkpointsSent(), std::vector<int>{TutorialState_Battle4Prepare});
}

TEST_F(TutorialWorld, TheGemDrawStepEndsWaitingAtStep99WithOrWithoutItsPopup)
{
    openHub();
    for (bool drawPopupUp : {true, false}) {
        SCOPED_TRACE(drawPopupUp ? "the gem-draw popup on top" : "no gem-draw popup");
        if (drawPopupUp) showOnHub(DrawCardGemPopup::create(), hub());
        advance(0.5f);
        putAt(TutorialState_GameMenu4LuckyDraw2, TutorialState_GameMenu4LuckyDraw3);
        // The arrow is recognised by the growth of the effect array, so the count is taken just
        // before the tick.
        const unsigned int effectsBefore = tutorial()->getEffectArray()->count();
        tick();
        if (!drawPopupUp) {
            EXPECT_EQ(tutorial()->getTutorialState(), TutorialState_GameMenu4LuckyDraw3);
            EXPECT_FALSE(tutorial()->isLockingState()) << "step 99 runs on the next tick";
            // Without the popup the first tick stops at LuckyDraw3, unlocked, and a second one is
            // needed to reach LuckyDraw4. With the popup on top a single tick gets there.
            tick();
        } else {
            EXPECT_GT(tutorial()->getEffectArray()->count(), effectsBefore) << "the arrow over the single draw";
        }
        EXPECT_EQ(tutorial()->getTutorialState(), TutorialState_GameMenu4LuckyDraw4);
        EXPECT_EQ(tutorial()->getNextState(), TutorialState_GameMenu4LuckyDraw5);
        EXPECT_TRUE(tutorial()->isLockingState());
        // The lock is released by hand and the popups are closed, so the second pass starts
        // unlocked and really has no popup on top.
        tutorial()->unlockState();
        while (topPopup()) {
            topPopup()->triggerClose();
            advance(0.5f);
        }
    }
}

// Steps 30, 60, 83 and 92 hold the battle loop at their turn step until
// their message has been read; the hold never outlasts that turn step.
TEST_F(TutorialWorld, TheBattleLoopHoldNeverOutlastsItsTurnStep)
{
    // The middle fields are the battle's state before the tick, and the last two are what is
    // expected after it: whether the hold stays, and whether the step ran. A next loop step of 0
    // marks a battle that is still busy. In the first row step 30 meets the attack with 0 pending,
    // so the hold stays and the step does not run; in the fourth, 5 is pending but no reward card
    // was won, so the hold falls without the step running.
    struct Case {
        const char* name;
        int step, loopStep, nextLoopStep, result, rewards;
        bool holds, runs;
    };
    showBattleScreen();
    const Case cases[] = {
        {"at the attack while the battle is still busy", 30, GameLoopState_Attack, 0, 0, 1, true, false},
        {"the attack is over", 30, GameLoopState_PushCard, 5, 0, 1, false, false},
        {"the battle is over", 30, GameLoopState_Attack, 0, 1, 1, false, false},
        {"an attack without a reward card lets the battle go on", 30, GameLoopState_Attack, 5, 0, 0, false, false},
        {"an attack with a reward card shows the message", 30, GameLoopState_Attack, 5, 0, 1, true, true},
        {"the cast step of battle 4", 83, GameLoopState_CastCardSkill, 3, 0, 0, true, true},
        {"battle 4's push step while busy", 92, GameLoopState_PushCard, 0, 0, 0, true, false},
        {"battle 3's attack", 60, GameLoopState_Attack, 5, 0, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        putAt(c.step - 1, c.step);
        // The hold is put on by hand for each row, since an earlier row may have dropped it; a
        // hold missing after the tick was therefore released by that tick. All rows share one
        // battle screen, so every value a row depends on is set anew.
        tutorial()->lockingGameLoop = true;
        game()->_curLoopState = c.loopStep;
        game()->_nextLoopState = c.nextLoopStep;
        game()->_gameResult = c.result;
        game()->_rewardItemCount = c.rewards;
        tick();
        EXPECT_EQ(tutorial()->isLockingGameLoop(), c.holds);
        // The row starts at the step before, so the state equals the step only if the tick ran it.
        EXPECT_EQ(tutorial()->getTutorialState() == c.step, c.runs);
    }
}
