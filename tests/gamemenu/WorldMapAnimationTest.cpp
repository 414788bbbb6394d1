// The avatar's and the towers' animations on the test clock: the entry into
// a tower before a battle, the return after it with the capture and the walk
// to the newly opened tower, the idle pulse, the unlock burst and the
// tutorial's flash of the progress tower.
#include <gtest/gtest.h>

#include "GamePopupManager.h"
#include "HubWorld.h"
#include "Popup/ConfirmBattlePopup.h"
#include "Tools/ServerManager.h"
#include "UIElement/CCExtScrollView.h"
#include "effects/ParticleSystem.h"
#include "base/String.h"
#include "labels/LabelBMFont.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {

// Counts direct children only, so a particle system nested deeper would be missed. The comparison
// yields a bool that adds 0 or 1 for each child.
int particlesIn(Node* content)
{
    int count = 0;
    for (Node* child : content->getChildren()) count += dynamic_cast<ParticleSystem*>(child) != nullptr;
    return count;
}

// Fixture for timing checks. returnFromBattle stops at the frame in which the map appears and
// stores that moment, and until then steps to times measured from it. The tests that enter a tower
// instead use openHub and advance, with no reference to the build.
class AvatarWorld : public HubWorld {
protected:
    // Builds the hub the way a finished battle does and stops at the frame of the build.
    void returnFromBattle(int progress, int selected, bool firstClear)
    {
        // Progress and the battle's outcome are set before the state switch, so they are in place
        // when the map is built.
        setProgress(progress, selected);
        comeBackFromBattle(firstClear);
        flow()->switchState(GameState_GameMenu);
        while (!hub() && clock.seconds() < 3) frames(1);
        // The loop before this gives up once the clock reaches 3 s, so a hub that never appears
        // fails here instead of hanging. ASSERT_NE needs a function that returns void.
        ASSERT_NE(worldMap(), nullptr);
        built = clock.seconds();
    }
    // Runs until that long after the build.
    void until(double secondsAfterBuild)
    {
        while (clock.seconds() - built < secondsAfterBuild) frames(1);
    }
    Sprite* avatar() const { return worldMap()->getWorldMapScrollLayer()->getPlayerAvatarNode(); }
    Node* content() const { return worldMap()->getMapScrollView()->getContainer(); }
    // The confirm popup on the hub, its start answered as a success.
    void startConfirmed(ConfirmBattlePopup* popup)
    {
        GamePopupManager::sharedInstance()->showPopup(popup, nullptr, hub(), 5, nullptr);
        advance(0.5f);
        // Emptied just before the answer, so a later log.contains reports only what the confirmed
        // start caused.
        log.clear();
        // The request's completion is called directly, with no tap on the popup and no wait for a
        // reply.
        popup->singleBattleRequestCompleted(true);
    }

    // Clock reading in seconds at the build, set by returnFromBattle. until compares absolute
    // offsets from it, so the times within a test must rise: an offset already passed returns at
    // once without running a frame.
    double built = 0;
};

}  // namespace

TEST_F(AvatarWorld, AfterAFirstClearTheNewTowerBurstsOpenAndTheAvatarWalksThere)
{
    // Level 5 was just cleared and level 6 is the one it opened, hence the two towers below.
    returnFromBattle(6, 5, true);
    WorldMapLayer* map = worldMap();
    TowerSprite* cleared = tower(5);
    TowerSprite* opened = tower(6);
    EXPECT_FLOAT_EQ(avatar()->getScale(), 0) << "the avatar is still inside the tower";
    EXPECT_FALSE(game()->_isFirstClear) << "the capture is played once";
    EXPECT_TRUE(map->isAvatarWalking());
    EXPECT_EQ(game()->_curLevel, 5);
    // The lock cover over the new tower, below its level number.
    Sprite* cover = nullptr;
    for (Node* child : opened->getChildren()) {
        auto* sprite = dynamic_cast<Sprite*>(child);
        // The tower's own icon is skipped because it may show the same lock frame as the cover.
        if (sprite && sprite != opened->getTowerIconSprite() && showsFrame(sprite, "worldmap_normal_lock.png")) cover = sprite;
    }
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->getZOrder(), 1);
    EXPECT_EQ(opened->getLevelLabel()->getZOrder(), 1);
    // Both nodes have z-order 1, so the order of arrival decides which is drawn on top. The label
    // has to arrive after the cover or the number would be hidden.
    EXPECT_GT(opened->getLevelLabel()->getOrderOfArrival(), cover->getOrderOfArrival());

    until(1.2);
    EXPECT_GT(avatar()->getScale(), 0) << "comes out after a second";
    EXPECT_LT(cover->getOpacity(), 255);
    // The baseline is read at 1.2 s, before the burst, so the rise by one seen at 1.55 s belongs
    // to the burst alone.
    const int unlocks = effectsPlayed("SE_UnlockLevel.mp3");
    EXPECT_EQ(particlesIn(content()), 0);
    until(1.55);
    EXPECT_EQ(particlesIn(content()), 1) << "the burst at 1.5 s";
    EXPECT_EQ(effectsPlayed("SE_UnlockLevel.mp3"), unlocks + 1) << "a normal tower's burst has its sound";
    EXPECT_FALSE(map->isMapReady());
    until(1.65);
    EXPECT_TRUE(map->isMapReady()) << "the cleared tower's bounce ends the pop-up at 1.6 s";
    EXPECT_FLOAT_EQ(cleared->getChildByTag(0)->getScaleX(), 1);

    // The walk: from 3 s, a jump of 1 s after 0.1 s, then idle 0.2 s later.
    until(3.0);
    // The wait is over at 3.0 s but the 0.1 s delay is still to run, so the avatar has not left
    // the cleared tower.
    EXPECT_EQ(avatar()->getPosition(), map->getPlayerAvatarPosAtLevelNode(cleared));
    until(4.15);
    EXPECT_EQ(avatar()->getPosition(), map->getPlayerAvatarPosAtLevelNode(opened));
    // The jump lands at 3.0 + 0.1 + 1.0 = 4.1 s and the walking flag drops at about 4.3 s. At 4.15
    // s the avatar is therefore in place but still counts as walking.
    EXPECT_TRUE(map->isAvatarWalking());
    until(4.4);
    EXPECT_FALSE(map->isAvatarWalking());
    EXPECT_EQ(game()->_curLevel, 5) << "the selected level stays the one played";
    // Idle: a pulse to 1.1 and back, every 2 s, for ever.
    until(5.4);
    // Idling starts at about 4.3 s and the pulse needs about 1 s to grow, so 5.4 s is close to its
    // peak of 1.1.
    EXPECT_GT(avatar()->getScale(), 1.05f);
    // A single action means the walk has left nothing running beside the pulse.
    EXPECT_EQ(avatar()->getNumberOfRunningActions(), 1u);
}

TEST_F(AvatarWorld, WithoutAFirstClearTheAvatarComesOutAndIdles)
{
    // The same progress as after a first clear, but level 3 was replayed, so no tower has opened
    // and the avatar belongs at tower 3.
    returnFromBattle(6, 3, false);
    WorldMapLayer* map = worldMap();
    EXPECT_FALSE(map->isAvatarWalking());
    EXPECT_EQ(avatar()->getPosition(), map->getPlayerAvatarPosAtLevelNode(tower(3)));
    until(1.65);
    EXPECT_TRUE(map->isMapReady());
    // At 1.65 s the burst of a first clear, due at 1.5 s, would already be visible.
    EXPECT_EQ(particlesIn(content()), 0);
    until(2.1);
    // The tolerance leaves room for the idle pulse, which began 0.1 s earlier.
    EXPECT_NEAR(avatar()->getScaleY(), 1, 0.02);
    until(3.2);
    EXPECT_GT(avatar()->getScale(), 1.02f) << "idling since 2 s";
    EXPECT_EQ(avatar()->getPosition(), map->getPlayerAvatarPosAtLevelNode(tower(3)));
}

TEST_F(AvatarWorld, ABossTowerBurstsSilentlyAndAWalkDownJumpsThirtyPoints)
{
    setProgress(8, 8);
    openHub();
    WorldMapLayer* map = worldMap();
    const int unlocks = effectsPlayed("SE_UnlockLevel.mp3");
    map->addExplodeEffect(tower(8));
    map->addExplodeEffect(tower(17));
    EXPECT_EQ(effectsPlayed("SE_UnlockLevel.mp3"), unlocks);
    EXPECT_EQ(particlesIn(content()), 2);
    ParticleSystem* burst = nullptr;
    // The loop keeps the last match. The effect for tower 17 was added second, so that is the one
    // measured below.
    for (Node* child : content()->getChildren())
        if (auto* p = dynamic_cast<ParticleSystem*>(child)) burst = p;
    ASSERT_NE(burst, nullptr);
    EXPECT_FLOAT_EQ(burst->getScale(), 0.5f);
    EXPECT_EQ(burst->getZOrder(), 5);
    // The burst is centred half the tower's height above the tower's position.
    EXPECT_EQ(burst->getPosition(), tower(17)->getPosition() + Vec2(0, tower(17)->getContentSize().height / 2));

    // From tower 8 down to the progress tower 2: the lowest jump, 30 points.
    game()->_progressLevel = 2;
    // The walk reads its target from the progress level. The avatar stands at tower 8, so lowering
    // the progress to 2 without rebuilding the map makes it go down.
    map->setPlayerAvatarWalkAnim();
    const Vec2 start = avatar()->getPosition();
    const Vec2 end = map->getPlayerAvatarPosAtLevelNode(tower(2));
    float highest = 0;
    // The 40 frames have to outlast the whole jump, because the landing place is checked right
    // after the loop.
    for (int frame = 0; frame < 40; ++frame) {
        frames(1);
        // The jump's height is measured from the straight line between its ends.
        const float along = (avatar()->getPositionX() - start.x) / (end.x - start.x);
        // Subtracting the line's height at the same share of the way leaves the arc alone.
        // Halfway, along is 0.5 and the mean of both end heights is taken off. The raw height
        // would mislead because the path descends.
        highest = std::max(highest, avatar()->getPositionY() - (start.y + (end.y - start.y) * along));
    }
    // The peak is sampled once a frame and can fall between two samples, hence the tolerance.
    EXPECT_NEAR(highest, 30, 1.5);
    EXPECT_EQ(avatar()->getPosition(), end);
}

TEST_F(AvatarWorld, EnteringATowerSquashesItAndSwitchesToTheBattle)
{
    setProgress(4, 4);
    openHub();
    WorldMapLayer* map = worldMap();
    const Vec2 at = avatar()->getPosition();
    const int entered = effectsPlayed("SE_EnterLevel.mp3");
    map->setPlayerAvatarEnterTowerAnim(false);
    // The advances add up along one timeline: hop at 0.45 s, sound by 0.55 s, squash at 0.6 s,
    // avatar gone at 0.7 s, no battle yet at 1.5 s and the battle asked for by 1.6 s.
    advance(0.45f);
    EXPECT_GT(avatar()->getPositionY(), at.y) << "the avatar hops";
    EXPECT_EQ(effectsPlayed("SE_EnterLevel.mp3"), entered);
    advance(0.1f);
    EXPECT_EQ(effectsPlayed("SE_EnterLevel.mp3"), entered + 1);
    advance(0.05f);
    EXPECT_GT(tower(4)->getScaleY(), 1.0f) << "the tower squashes";
    advance(0.1f);
    EXPECT_FLOAT_EQ(avatar()->getScale(), 0) << "and the avatar shrinks into it";
    // The avatar ends 30 points below where it stood, which takes it down into the tower.
    EXPECT_EQ(avatar()->getPosition(), at + Vec2(0, -30));
    advance(0.8f);
    EXPECT_FALSE(log.contains("loadInGameLayer"));
    advance(0.1f);
    EXPECT_TRUE(log.contains("loadInGameLayer"));
    EXPECT_EQ(game()->_nextGameState, GameState_InGame);
}

TEST_F(AvatarWorld, ADirectEntryAsksForTheBattleAtOnce)
{
    openHub();
    // No frame runs between this call and the checks, so the request must be made within the call
    // itself.
    worldMap()->setPlayerAvatarEnterTowerAnim(true);
    EXPECT_TRUE(log.contains("loadInGameLayer"));
    EXPECT_EQ(game()->_nextGameState, GameState_InGame);
}

TEST_F(AvatarWorld, AConfirmedLevelStartWalksIntoItsTowerBeforeTheBattle)
{
    setProgress(4, 4);
    openHub();
    const int entered = effectsPlayed("SE_EnterLevel.mp3");
    startConfirmed(ConfirmBattlePopup::create());
    // The same timeline as a plain tower entry, counted from the confirmed start: the sound by
    // 0.55 s, nothing loaded at 1.5 s, the battle asked for by 1.6 s.
    advance(0.55f);
    EXPECT_EQ(effectsPlayed("SE_EnterLevel.mp3"), entered + 1) << "the tower's entry plays";
    advance(0.95f);
    EXPECT_FALSE(log.contains("loadInGameLayer"));
    advance(0.1f);
    EXPECT_TRUE(log.contains("loadInGameLayer"));
    EXPECT_EQ(game()->_nextGameState, GameState_InGame);
}

TEST_F(AvatarWorld, AConfirmedDungeonStartGoesStraightIntoTheBattle)
{
    openHub();
    const int entered = effectsPlayed("SE_EnterLevel.mp3");
    DungeonsControllerData* dungeon = DungeonsControllerData::data();
    // The key is set before the popup is created from this data.
    dungeon->setDungeonKey(String::create("dungeon1"));
    startConfirmed(ConfirmBattlePopup::create(dungeon, DungeonDifficulty_C));
    // Checked without advancing the clock: a dungeon start has no entry animation to wait for.
    EXPECT_TRUE(log.contains("loadInGameLayer"));
    EXPECT_EQ(game()->_nextGameState, GameState_InGame);
    // A tower entry would play its sound by about 0.55 s, so a full second is enough to show that
    // none was started.
    advance(1);
    EXPECT_EQ(effectsPlayed("SE_EnterLevel.mp3"), entered) << "no tower entry";
}

TEST_F(AvatarWorld, TheTutorialFlashesTheProgressTowerAndStopsIt)
{
    setProgress(3, 3);
    openHub();
    WorldMapLayer* map = worldMap();
    // With every button disabled first, the one found enabled afterwards must have been enabled by
    // the flash call.
    map->setEnableForAllMenuItem(false);
    map->setLevelIconFlashAnim();
    // The buttons run in level order from index 0, so index 2 holds level 3, as the tag confirms.
    auto* button = dynamic_cast<MenuItem*>(map->getLevelButtons()->objectAtIndex(2));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTag(), 3);
    EXPECT_TRUE(button->isEnabled()) << "only the progress level takes a tap";
    EXPECT_FALSE(dynamic_cast<MenuItem*>(map->getLevelButtons()->objectAtIndex(0))->isEnabled());
    // After 0.3 s the red channel of both the icon and the label has to be clearly below its full
    // 255.
    advance(0.3f);
    EXPECT_LT(tower(3)->getTowerIconSprite()->getColor().r, 200) << "greying";
    EXPECT_LT(tower(3)->getLevelLabel()->getColor().r, 200) << "every node under the tower";
    map->setLevelIconStopFlash();
    // Stopping must restore full white as well as remove the action. Otherwise the tower would
    // keep whatever grey the flash had reached.
    EXPECT_EQ(tower(3)->getTowerIconSprite()->getColor(), Color3B(255, 255, 255));
    EXPECT_EQ(tower(3)->getTowerIconSprite()->getNumberOfRunningActions(), 0u);
}
