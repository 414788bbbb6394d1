// The world map: which towers show on which map and with which icon, the
// level buttons, the map swap, the tap guard, the confirm action's checks,
// friends at their towers, the avatar's face, the notices that wait for the
// second frame, the sample map's layout and the scene-file member checks.
#include <gtest/gtest.h>

#include "Battle/Item.h"
#include "Core/FriendData.h"
#include "Core/RecordStoreManager.h"
#include "GameMenu/AllDonePopup.h"
#include "GamePopupManager.h"
#include "GameMenu/ComingSoonPopup.h"
#include "HubWorld.h"
#include "Core/TowerSpriteLoader.h"
#include "Core/WorldMapLayerLoader.h"
#include "Core/WorldMapScrollLayerLoader.h"
#include "Popup/InsufficientInventoryNoticePopup.h"
#include "Popup/LevelDetailPopup.h"
#include "Popup/RestoreEnergyNoticePopup.h"
#include "Tools/ServerManager.h"
#include "UIElement/CCExtScrollView.h"
#include "base/Array.h"
#include "base/MessageBox.h"
#include "base/Random.h"
#include "input/InputEntry.h"
#include "labels/LabelBMFont.h"
#include "menus/Menu.h"
#include "menus/MenuItemSprite.h"
#include "scenefile/NodeLoaderLibrary.h"
#include "scenefile/SceneReader.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {

// Adds up the visibility flags over the towers' tags, which start at 1. On the second map this
// gives the number of opened levels there.
int visibleTowers(WorldMapLayer* map)
{
    int shown = 0;
    for (int i = 1; i <= WorldMapLayer::kTowerCount; ++i) shown += map->getTowerSpriteByTag(i)->isVisible();
    return shown;
}

// Searches by tag, which is the real level number even on the second map, where the first button
// is level 103. Null means the level has no button, and tests use that to check for locked levels.
MenuItem* levelButton(WorldMapLayer* map, int level)
{
    for (Ref* object : *map->getLevelButtons()) {
        auto* item = dynamic_cast<MenuItem*>(object);
        if (item && item->getTag() == level) return item;
    }
    return nullptr;
}

// The progress decides the friend's tower. The id need not be unique, and "0" stands for a friend
// without a social-network account.
FriendData* friendAt(const char* fbid, int progress)
{
    FriendData* data = FriendData::data();
    data->setFriendFbid(String::create(fbid));
    data->playerProgress = progress;
    return data;
}

// Adds friends and profile pictures to the hub fixture. The picture store is reached through
// static calls and so outlives a test, which is why it is purged on both sides of each one.
class WorldMapWorld : public HubWorld {
protected:
    void SetUp() override
    {
        HubWorld::SetUp();
        ServerManager::purgeFbProfilePics();
    }
    void TearDown() override
    {
        // Purged while the hub fixture is still up, before the base class takes it down.
        ServerManager::purgeFbProfilePics();
        HubWorld::TearDown();
    }
    // Replaces the whole friend list. Call it before openHub, because the icons are placed while
    // the map is built.
    void setFriends(std::initializer_list<FriendData*> friends)
    {
        Array* list = Array::create();
        for (FriendData* data : friends) list->addObject(data);
        game()->getFriendListData()->friendArray = list;
    }
    // Returns the picture inside a friend icon, the child with tag 0. Node 1 is the first icon and
    // any other value means the second. The result is null if that child is missing or is no
    // sprite.
    Sprite* friendPicture(int level, int node) const
    {
        TowerSprite* t = tower(level);
        Node* icon = node == 1 ? t->getFriendIconNode1() : t->getFriendIconNode2();
        return dynamic_cast<Sprite*>(icon->getChildByTag(0));
    }
};

}  // namespace

TEST_F(WorldMapWorld, TowersShowTheProgressOnEitherMap)
{
    // Opened, progress and selected are level numbers. The expected values count towers on the map
    // shown: with 136 levels opened and progress 120, the second map shows 136 - 102 = 34 towers
    // and has 120 - 102 = 18 buttons, and tower 18 is the current one.
    struct Case {
        const char* name;
        int opened, progress, selected;
        bool secondMap;
        int shown, buttons, currentTower;
    } cases[] = {
        {"first map", 136, 50, 50, false, 102, 50, 50},
        {"second map", 136, 120, 120, true, 34, 18, 18},
        {"every level opened, at the last", 204, 204, 204, true, 102, 102, 102},
        {"a new player", 136, 1, 1, false, 102, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setProgress(c.progress, c.selected, c.opened);
        openHub();
        WorldMapLayer* map = worldMap();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->isSecondMap(), c.secondMap);
        EXPECT_EQ(map->getWorldMapScrollLayer()->getShadowLayer()->isVisible(), c.secondMap);
        // The swap is offered once the progress passes level 102, so it shows for the rows with
        // 120 and 204 but not for those with 50 and 1.
        EXPECT_EQ(map->getSwapMenu()->isVisible(), c.progress > 102);
        EXPECT_EQ(visibleTowers(map), c.shown);
        EXPECT_EQ(map->getLevelButtons()->count(), static_cast<unsigned int>(c.buttons));
        const int firstLevel = c.secondMap ? 103 : 1;
        EXPECT_NE(levelButton(map, firstLevel), nullptr);
        EXPECT_NE(levelButton(map, c.progress), nullptr);
        // The level after the progress has no button, and in the last row there is no level 205 at
        // all.
        EXPECT_EQ(levelButton(map, c.progress + 1), nullptr);
        TowerSprite* current = map->getTowerSpriteByTag(c.currentTower);
        EXPECT_TRUE(showsFrame(current->getTowerIconSprite(), current->getTowerIconSpriteName(TowerSpriteStatus_Current)));
        // The label carries the level, not the tower's number on its map: tower 18 of the second
        // map reads 120.
        EXPECT_EQ(current->getLevelLabel()->getString(), std::to_string(c.progress));
        if (c.currentTower > 1) {
            TowerSprite* before = map->getTowerSpriteByTag(c.currentTower - 1);
            EXPECT_TRUE(showsFrame(before->getTowerIconSprite(), before->getTowerIconSpriteName(TowerSpriteStatus_Unlock)));
        }
        // In the last row the current tower is also the last one shown, so there is no locked
        // tower after it to check.
        if (c.currentTower < c.shown) {
            TowerSprite* after = map->getTowerSpriteByTag(c.currentTower + 1);
            EXPECT_TRUE(showsFrame(after->getTowerIconSprite(), after->getTowerIconSpriteName(TowerSpriteStatus_Lock)));
        }
        // The selected tower stands 120 points above the view's bottom, as
        // far as the map's ends allow; a new player's view stays at the bottom.
        const float expected = c.progress > 1 ? std::max(-(current->getPositionY() - 120), 568 - 7459.0f) : 0;
        // The offset is negative as the map scrolls up. A tower at height 1000 gives -880, and the
        // lower limit is 568 - 7459 = -6891, where the map's top meets the view's top.
        EXPECT_FLOAT_EQ(map->getMapScrollView()->getContentOffset().y, expected);
        flow()->switchState(GameState_MainMenu);
        // Leaves time for the hub to go away, so the next row builds its own map from its own
        // progress.
        advance(1.1f);
    }
}

TEST_F(WorldMapWorld, TowerTypesPlaceTheLabelAndTheAvatar)
{
    openHub();
    // The rows pair towers 17 apart, 1 with 18, 4 with 21 and 17 with 34, to show that the types
    // repeat. The label's height and the avatar's stand both rise with the type.
    struct Case {
        int tower, type;
        float labelY, stand;
    } cases[] = {
        {1, TowerType_Normal, 30, 8},  {4, TowerType_Boss, 37, 18},  {17, TowerType_BigBoss, 42, 28},
        {21, TowerType_Boss, 37, 18},  {34, TowerType_BigBoss, 42, 28}, {18, TowerType_Normal, 30, 8},
    };
    Sprite* avatar = worldMap()->getWorldMapScrollLayer()->getPlayerAvatarNode();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tower);
        TowerSprite* t = tower(c.tower);
        EXPECT_EQ(WorldMapLayer::towerTypeOf(c.tower), c.type);
        EXPECT_EQ(t->getTowerType(), c.type);
        EXPECT_EQ(t->getLevelLabel()->getPosition(), Vec2(28, c.labelY));
        const Vec2 stand = worldMap()->getPlayerAvatarPosAtLevelNode(t);
        // The avatar stands 2 points left of the tower's position, and its own height plus the
        // type's lift above it: 8 for a normal tower, 18 for a boss, 28 for a big boss.
        EXPECT_FLOAT_EQ(stand.x, t->getPositionX() - 2);
        EXPECT_FLOAT_EQ(stand.y, t->getPositionY() + avatar->getContentSize().height + c.stand);
    }
    int bosses = 0, bigBosses = 0;
    for (int i = 1; i <= 102; ++i) {
        bosses += WorldMapLayer::towerTypeOf(i) == TowerType_Boss;
        bigBosses += WorldMapLayer::towerTypeOf(i) == TowerType_BigBoss;
    }
    // The 102 towers make six runs of 17, each with four bosses and one big boss, which gives 24
    // and 6.
    EXPECT_EQ(bosses, 24);
    EXPECT_EQ(bigBosses, 6);
}

TEST_F(WorldMapWorld, LevelsAboveTheFirstMapFoldOntoItsTowers)
{
    // With 136 levels opened, the second map has 136 - 102 = 34 towers in use.
    setProgress(204, 150, 136);
    openHub();
    struct Case {
        int level, tower;
    } cases[] = {{1, 1}, {102, 102}, {103, 1}, {136, 34}, {150, 34}, {204, 34}};
    // Level 103 folds to tower 1 and level 136 to tower 34. Levels 150 and 204 would fold to 48
    // and 102, which are beyond the opened ones, so both stop at tower 34.
    for (const Case& c : cases) EXPECT_EQ(worldMap()->getTowerSpriteByTag(c.level), tower(c.tower)) << c.level;
    // The opened count is read on each lookup, not kept from the build: raising it is enough for
    // level 204 to reach tower 204 - 102 = 102.
    game()->getSystemData()->openedLevelCount = 204;
    EXPECT_EQ(worldMap()->getTowerSpriteByTag(204), tower(102));
}

TEST_F(WorldMapWorld, ASwapSelectsTheProgressTowerOfTheOtherMap)
{
    // The selected level decides which map opens, so with 60 the first one shows although the
    // progress is already on the second.
    setProgress(150, 60, 204);
    openHub();
    WorldMapLayer* map = worldMap();
    EXPECT_FALSE(map->isSecondMap());
    map->swapMap(nullptr);
    EXPECT_TRUE(map->isSecondMap());
    // The progress tower's number, kept as it always was: 48, not 150.
    EXPECT_EQ(game()->_curLevel, 48);
    // The buttons are rebuilt for the map shown: 150 - 102 = 48 levels are open on the second.
    EXPECT_EQ(map->getLevelButtons()->count(), 48u);
    map->swapMap(nullptr);
    EXPECT_FALSE(map->isSecondMap());
    // The progress of 150 lies past the first map, so the swap back selects its last tower and all
    // 102 buttons exist.
    EXPECT_EQ(game()->_curLevel, 102);
    EXPECT_EQ(map->getLevelButtons()->count(), 102u);

    // The progress is changed between swaps to reach both ends. On the second map 204 gives tower
    // 204 - 102 = 102, and on the first a progress of 90 stays 90.
    game()->_progressLevel = 204;
    map->swapMap(nullptr);
    EXPECT_EQ(game()->_curLevel, 102);
    game()->_progressLevel = 90;
    map->swapMap(nullptr);
    EXPECT_EQ(game()->_curLevel, 90);
}

TEST_F(WorldMapWorld, ATapOpensTheLevelDetailOnceAndADragOpensNothing)
{
    setProgress(30, 30);
    openHub();
    WorldMapLayer* map = worldMap();
    ASSERT_TRUE(map->isMapReady());
    MenuItem* level = levelButton(map, 12);
    ASSERT_NE(level, nullptr);
    // Scrolls tower 12 to 200 points above the view's bottom, since real touches only reach a
    // button that is on screen.
    map->getMapScrollView()->setContentOffset(Vec2(0, -(tower(12)->getPositionY() - 200)));
    const int clicks = effectsPlayed("SE_Click.mp3");

    // A drag that ends on the button opens nothing and is silent.
    const Vec2 at = worldPoint(level);
    InputEntry::testTouchDown(at, 1);
    frames(1);
    // Two moves of 12 points with a frame after each, so the scroll view sees a drag in progress
    // and not a jump at the end.
    InputEntry::testTouchMove(at + Vec2(0, 12), 1);
    frames(1);
    InputEntry::testTouchMove(at + Vec2(0, 24), 1);
    frames(1);
    InputEntry::testTouchUp(at + Vec2(0, 24), 1);
    frames(1);
    // This flag tells a drag from a tap. The button still gets the release, so without the check a
    // scroll that started on a tower would open its detail.
    EXPECT_TRUE(map->getMapScrollView()->getIsScrollViewMoved());
    EXPECT_EQ(shownWithIdentity(LevelDetailPopup::IDENTITY), 0);
    EXPECT_EQ(effectsPlayed("SE_Click.mp3"), clicks);
    EXPECT_EQ(game()->_curLevel, 30);

    // A tap selects the level and opens its detail over the map; a second
    // one before the popup has come in selects again but opens no other.
    game()->_isDungeonGame = true;
    tap(level);
    EXPECT_EQ(effectsPlayed("SE_Click.mp3"), clicks + 1);
    EXPECT_EQ(game()->_curLevel, 12);
    EXPECT_FALSE(game()->_isDungeonGame);
    EXPECT_EQ(game()->getLevelKey(), "level12");
    // The guard is up from the tap until the popup has come in. It blocks a second popup but not a
    // second selection.
    EXPECT_TRUE(map->isLevelDetailGuarded());
    // The avatar is moved to the chosen tower at once, with no walk.
    EXPECT_EQ(map->getWorldMapScrollLayer()->getPlayerAvatarNode()->getPosition(),
              map->getPlayerAvatarPosAtLevelNode(tower(12)));
    // Called directly, because it has to arrive before any more frames run and the popup comes in.
    map->loadLevelDetailLayer(levelButton(map, 5));
    EXPECT_EQ(game()->_curLevel, 5);
    advance(0.4f);
    EXPECT_EQ(shownWithIdentity(LevelDetailPopup::IDENTITY), 1);
    RQPopup* detail = topPopup();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->getParent(), hub());
    EXPECT_EQ(detail->getZOrder(), 10);
    // The guard is down again once the popup is in, or no level could be opened after this one is
    // closed.
    EXPECT_FALSE(map->isLevelDetailGuarded());
}

TEST_F(WorldMapWorld, TapsWaitForTheMapToBeReadyAndTheAvatarToStand)
{
    // The state after a first clear of level 5, which brings both the pop-up and the walk to level
    // 6.
    setProgress(6, 5);
    comeBackFromBattle(true);
    openHub();
    // 0.6 s after the build: the towers' pop-up and the walk are still to come.
    WorldMapLayer* map = worldMap();
    EXPECT_FALSE(map->isMapReady());
    const int clicks = effectsPlayed("SE_Click.mp3");
    // The map is not ready yet, so the call plays its click and returns before it selects
    // anything.
    map->loadLevelDetailLayer(levelButton(map, 3));
    EXPECT_EQ(effectsPlayed("SE_Click.mp3"), clicks + 1) << "the click plays all the same";
    EXPECT_EQ(game()->_curLevel, 5);
    // About 1.8 s after the build: the pop-up ended at 1.6 s, but the walk does not start before 3
    // s. The avatar still counts as walking while it waits, and that alone must block the taps.
    advance(1.2f);
    EXPECT_TRUE(map->isMapReady());
    EXPECT_TRUE(map->isAvatarWalking());
    map->loadLevelDetailLayer(levelButton(map, 3));
    // The way back to the title goes through the same walking check as a level tap.
    map->loadMainMenuLayer();
    EXPECT_EQ(game()->_curLevel, 5);
    EXPECT_EQ(game()->_nextGameState, GameState_None) << "no way back to the title while the avatar walks";
}

TEST_F(WorldMapWorld, TheConfirmActionChecksBackpackAndStaminaAndSaves)
{
    // Level 1 is selected and its key set before the stamina cost is read, so the cost should be
    // that of the level being confirmed.
    setProgress(3, 1);
    game()->setLevelKey();
    openHub();
    WorldMapLayer* map = worldMap();
    TowerSprite* selected = tower(1);
    const int required = game()->getLevelRequireSTA();
    // With a cost of 0 the shortage below would ask for -1 stamina, and the deduction could not be
    // told from none at all.
    ASSERT_GT(required, 0);

    // Backpack over its size: the notice, nothing deducted, no entry.
    game()->setBackpackSize(1);
    for (int i = 0; i < 6; ++i) game()->addPlayerItem(Item::create());
    // Stamina is ample here, so the backpack alone can cause the refusal.
    setStamina(5, 5, 0);
    map->confirmButtonAction();
    EXPECT_EQ(shownWithIdentity(InsufficientInventoryNoticePopup::IDENTITY), 1);
    EXPECT_EQ(game()->getPlayerData()->playerSTA, 5);
    // No running action on the tower means that the entry animation was not started either.
    EXPECT_EQ(selected->getNumberOfRunningActions(), 0u);
    // Removes the notice, so the next step starts without a popup and is judged by its own.
    GamePopupManager::sharedInstance()->clearStack();
    // Room for ten with six items held, so from here on only stamina decides.
    game()->setBackpackSize(10);

    // Short of stamina: the refill offer.
    setStamina(required - 1, 5, 0);
    // One point short is the closest failing value. The unchanged stamina checked below shows that
    // nothing is taken before the check has passed.
    map->confirmButtonAction();
    EXPECT_EQ(shownWithIdentity(RestoreEnergyNoticePopup::IDENTITY), 1);
    EXPECT_EQ(game()->getPlayerData()->playerSTA, required - 1);
    EXPECT_EQ(selected->getNumberOfRunningActions(), 0u);
    GamePopupManager::sharedInstance()->clearStack();

    // Enough: stamina goes, the bar is switched off, the avatar enters and
    // the battle is asked for 1.6 s later; the records hold the new stamina.
    setStamina(5, 5, 0);
    map->confirmButtonAction();
    EXPECT_EQ(game()->getPlayerData()->playerSTA, 5 - required);
    // Read back from the store, not from memory: the deduction has to be saved before the battle
    // starts.
    EXPECT_EQ(RecordStoreManager::sharedManager()->loadPlayerData()->playerSTA, 5 - required);
    // Taps on the bar are shut off for the length of the entry animation, so nothing else can be
    // opened on the way into the battle.
    EXPECT_FALSE(hub()->getTouchEnableState());
    advance(1.5f);
    EXPECT_FALSE(log.contains("loadInGameLayer"));
    // 1.5 + 0.15 = 1.65 s, just past the 1.6 s that the entry takes.
    advance(0.15f);
    EXPECT_TRUE(log.contains("loadInGameLayer"));
    EXPECT_EQ(game()->_nextGameState, GameState_InGame);
}

TEST_F(WorldMapWorld, FriendsShowAtTheTowerOfTheLevelTheyReached)
{
    // Fixes the random choice of friends and must come before openHub, where the draws are made.
    // The values are positions counted from 0 among the candidates left at a tower.
    Random::script({0, 0, 1});
    // The list covers a missing id, one friend, more friends than a tower has icons, two friends
    // with the same id, and a friend on the other map.
    setFriends({friendAt("0", 3), friendAt("solo", 5), friendAt("a", 7), friendAt("b", 7), friendAt("c", 7),
                friendAt("twin", 9), friendAt("twin", 9), friendAt("far", 150)});
    setProgress(20, 20);
    openHub();
    WorldMapLayer* map = worldMap();
    EXPECT_FALSE(tower(3)->getFriendIconNode1()->isVisible()) << "a friend without a social-network id";
    EXPECT_FALSE(tower(3)->getFriendIconNode2()->isVisible());
    EXPECT_TRUE(tower(5)->getFriendIconNode1()->isVisible());
    EXPECT_FALSE(tower(5)->getFriendIconNode2()->isVisible());
    EXPECT_TRUE(tower(7)->getFriendIconNode1()->isVisible());
    EXPECT_TRUE(tower(7)->getFriendIconNode2()->isVisible());
    // Every candidate shares one id: one icon, and the draw ends.
    EXPECT_TRUE(tower(9)->getFriendIconNode1()->isVisible());
    EXPECT_FALSE(tower(9)->getFriendIconNode2()->isVisible());
    // Level 150 is tower 150 - 102 = 48 of the second map. Level 20 is selected, so the first map
    // is shown and its own tower 48 must stay empty.
    EXPECT_FALSE(tower(48)->getFriendIconNode1()->isVisible()) << "a level of the other map shows nowhere here";

    // The scripted draws: "a" first, then the second of the others ("c").
    Dictionary* pending = map->getPendingFriendIcons();
    // Maps a friend's id to the sprite that waits for the picture. "b" was not drawn, so no
    // picture is expected for that friend.
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending->objectForKey("a"), friendPicture(7, 1));
    EXPECT_EQ(pending->objectForKey("c"), friendPicture(7, 2));
    EXPECT_EQ(pending->objectForKey("solo"), friendPicture(5, 1));
    // Until the download arrives, the icon shows the common placeholder.
    EXPECT_TRUE(showsFrame(friendPicture(5, 1), "common_facebook_profile_pic.png"));

    // A picture for nobody here changes nothing; one for a waiting icon fills it.
    Sprite* picture = Sprite::create("popup/popup_small.png");
    ServerManager::fbProfilePicDownloaded("stranger", picture);
    EXPECT_TRUE(ServerManager::isFbProfilePicDelegateWaiting(map));
    ServerManager::fbProfilePicDownloaded("solo", picture);
    // A delivered picture takes its entry out, so the dictionary holds just the icons still
    // waiting.
    EXPECT_EQ(pending->objectForKey("solo"), nullptr);
    EXPECT_TRUE(friendPicture(5, 1)->isFrameDisplayed(picture->displayFrame()));
    // Scaled by the picture's height, so a picture of any size ends up 50 points high: one of 100
    // points gets a scale of 0.5.
    EXPECT_FLOAT_EQ(friendPicture(5, 1)->getScale(), 50.0f / picture->getContentSize().height);
    EXPECT_TRUE(ServerManager::isFbProfilePicDelegateWaiting(map)) << "others still wait";
    // "b" never got an icon and is left out, and "twin" needs one delivery for its single icon.
    // After these three nobody waits, and the map has to stop listening.
    for (const char* id : {"a", "c", "twin"}) ServerManager::fbProfilePicDownloaded(id, picture);
    EXPECT_EQ(pending->count(), 0u);
    EXPECT_FALSE(ServerManager::isFbProfilePicDelegateWaiting(map));
}

TEST_F(WorldMapWorld, TheAvatarsFaceIsTheHeroOrTheProfilePicture)
{
    // Card 3 is the hero whose icon is named with 03 below.
    game()->setPlayerSelectedHeroCard(3);
    openHub();
    WorldMapScrollLayer* content = worldMap()->getWorldMapScrollLayer();
    EXPECT_TRUE(showsFrame(content->getPlayerAvatarIcon(), "hero_avatar_03_icon.png"));

    // With an id whose picture is not there yet: the hero until it comes.
    game()->getPlayerData()->setFacebookId(String::create("me"));
    // The changed id takes effect when the icon is refreshed.
    content->refreshIcon();
    EXPECT_TRUE(showsFrame(content->getPlayerAvatarIcon(), "hero_avatar_03_icon.png"));
    // The listener is the scroll layer here, whereas the friends' pictures are delivered to the
    // map layer.
    EXPECT_TRUE(ServerManager::isFbProfilePicDelegateWaiting(content));
    Sprite* picture = Sprite::create("popup/popup_small.png");
    ServerManager::fbProfilePicDownloaded("somebody else", picture);
    EXPECT_TRUE(showsFrame(content->getPlayerAvatarIcon(), "hero_avatar_03_icon.png"));
    // A picture for another id must not end the wait, or the player's own would be missed when it
    // comes.
    EXPECT_TRUE(ServerManager::isFbProfilePicDelegateWaiting(content));
    ServerManager::fbProfilePicDownloaded("me", picture);
    EXPECT_TRUE(content->getPlayerAvatarIcon()->isFrameDisplayed(picture->displayFrame()));
    // The avatar's face is fitted to a height of 38 points, by the same rule as the 50 for
    // friends.
    EXPECT_FLOAT_EQ(content->getPlayerAvatarIcon()->getScale(), 38.0f / picture->getContentSize().height);
    EXPECT_FALSE(ServerManager::isFbProfilePicDelegateWaiting(content));

    // Cached: the picture at once.
    content->getPlayerAvatarIcon()->setDisplayFrameWithName("hero_avatar_03_icon.png");
    content->refreshIcon();
    EXPECT_TRUE(content->getPlayerAvatarIcon()->isFrameDisplayed(picture->displayFrame()));
    // Returns the id to "0", the value that stands for no social-network account.
    game()->getPlayerData()->setFacebookId(String::create("0"));
}

TEST_F(WorldMapWorld, ThePortalNoticeComesOnTheSecondFrameAfterTheMapIsBuilt)
{
    // Level 102, the last of the first map, is selected while the progress is already on the
    // second map.
    setProgress(110, 102, 204);
    // The switch is driven by hand because openHub runs on past the build, and the two frames
    // examined here would be over.
    flow()->switchState(GameState_GameMenu);
    while (!hub() && clock.seconds() < 2) frames(1);
    ASSERT_NE(worldMap(), nullptr);
    // The notice is made with the map but held in this slot. It is still there after the first
    // frame, and the second one shows it and empties the slot.
    ASSERT_NE(worldMap()->getStoredPopup(), nullptr);
    frames(1);
    EXPECT_EQ(shownWithIdentity(AllDonePopup::IDENTITY), 0);
    frames(1);
    EXPECT_EQ(worldMap()->getStoredPopup(), nullptr);
    int shown = 0;
    // The notice is a child of the map layer, so the map's own children are searched for it.
    for (Node* child : worldMap()->getChildren()) {
        auto* popup = dynamic_cast<RQPopup*>(child);
        shown += popup && popup->getIdentity() == AllDonePopup::IDENTITY;
    }
    EXPECT_EQ(shown, 1) << "on the page itself";
}

TEST_F(WorldMapWorld, TheAllClearedNoticeShowsOnceUntilMoreLevelsOpen)
{
    // Progress 137 with 136 levels opened means that the last available level has been cleared.
    setProgress(137, 50, 136);
    openHub();
    WorldMapLayer* map = worldMap();
    // Counts the notices attached to the map, including earlier ones that are still there.
    auto noticesOnMap = [map] {
        int count = 0;
        for (Node* child : map->getChildren()) {
            auto* popup = dynamic_cast<RQPopup*>(child);
            count += popup && popup->getIdentity() == ComingSoonPopup::IDENTITY;
        }
        return count;
    };
    EXPECT_EQ(noticesOnMap(), 1);
    // The flag is in the saved records, so the notice should not come again after a restart.
    EXPECT_TRUE(RecordStoreManager::sharedManager()->loadSystemData()->comingSoonShown);
    // This call repeats the check that follows the towers' pop-up, without building the map again.
    map->setTowerPopUpAnimFinished();
    EXPECT_EQ(map->getStoredPopup(), nullptr) << "once for this opened count";
    game()->getSystemData()->openedLevelCount = 150;
    // With 150 levels opened, a progress of 137 has levels left to play, so the check clears the
    // flag and stores no notice.
    map->setTowerPopUpAnimFinished();
    EXPECT_FALSE(game()->getSystemData()->comingSoonShown) << "the flag re-arms";
    // Past the new opened count again, 151 against 150, and with the flag cleared a second notice
    // is due.
    game()->_progressLevel = 151;
    map->setTowerPopUpAnimFinished();
    EXPECT_NE(map->getStoredPopup(), nullptr);
    frames(3);
    // Three frames are enough for a stored notice to appear. The first one was never closed, so
    // the map now has two.
    EXPECT_EQ(noticesOnMap(), 2);
}

// The sample map keeps what the page relies on: 102 towers tagged 1..102
// inside the 320 x 7459 map, climbing, none overlapping another or the two
// swap buttons.
TEST_F(WorldMapWorld, TheSampleMapLaysItsTowersOutAlongTheRoad)
{
    // The selected level keeps the first map on screen, while the progress beyond 102 makes the
    // swap buttons part of the layout.
    setProgress(150, 50, 204);
    openHub();
    WorldMapScrollLayer* content = worldMap()->getWorldMapScrollLayer();
    EXPECT_EQ(worldMap()->getMapScrollView()->getContentSize(), Size(320, 7459));
    // With the tower layer at the origin, tower boxes can be compared with the map's size and the
    // swap buttons without an offset.
    EXPECT_EQ(content->getTowerSpriteLayer()->getPosition(), Vec2(0, 0));
    Menu* swap = worldMap()->getSwapMenu();
    std::vector<Rect> swapButtons;
    // A button's box is relative to its menu, so the menu's position is added to bring it into the
    // same coordinates as the towers.
    for (Node* button : swap->getChildren())
        swapButtons.push_back(Rect(swap->getPositionX() + button->boundingBox().origin.x,
                                   swap->getPositionY() + button->boundingBox().origin.y,
                                   button->boundingBox().size.width, button->boundingBox().size.height));
    // Fatal on a mismatch, because the next two lines index the vector.
    ASSERT_EQ(swapButtons.size(), 2u);
    EXPECT_TRUE(swapButtons[0].containsPoint(Vec2(170, 7184)));
    EXPECT_TRUE(swapButtons[1].containsPoint(Vec2(50, 204)));
    for (int i = 1; i <= 102; ++i) {
        SCOPED_TRACE(i);
        TowerSprite* t = tower(i);
        ASSERT_NE(t, nullptr);
        Rect box = t->boundingBox();
        // The icon can be taller than the tower node, so the box grows upwards to cover what is
        // drawn. Its lower edge stays where it was.
        if (Sprite* icon = t->getTowerIconSprite()) box.size.height = std::max(box.size.height, icon->getContentSize().height);
        EXPECT_GE(box.getMinX(), 0);
        EXPECT_LE(box.getMaxX(), 320);
        EXPECT_GE(box.getMinY(), 0);
        EXPECT_LE(box.getMaxY() + 80, 7459) << "room for the avatar above";
        for (const Rect& button : swapButtons) EXPECT_FALSE(box.intersectsRect(button));
        if (i > 1) {
            // Heights must rise strictly with the tower's number, which keeps the road climbing.
            EXPECT_GT(t->getPositionY(), tower(i - 1)->getPositionY());
            EXPECT_FALSE(box.intersectsRect(tower(i - 1)->boundingBox()));
        }
    }
}

// Loads a small scene for each of the three classes, in which a named member is bound to a plain
// Sprite although the class expects another type. It needs no hub, so it is a plain TEST without
// the fixture.
TEST(WorldMapMembers, AMemberOfTheWrongKindRaisesTheAssertAndStaysEmpty)
{
    struct Case {
        const char* root;
        const char* member;
        const char* source;
    } cases[] = {
        {"WorldMapLayer", "mapScrollView", "Classes/GameMenu/WorldMapLayer"},
        {"WorldMapScrollLayer", "towerSpriteLayer", "Classes/GameMenu/WorldMapScrollLayer"},
        {"TowerSprite", "levelLabel", "Classes/GameMenu/TowerSprite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        // Cleared for each row, so the count of one below covers this row's load alone.
        MessageBox::clear();
        NodeLoaderLibrary* library = NodeLoaderLibrary::createDefault();
        library->registerNodeLoader("WorldMapLayer", WorldMapLayerLoader::loader());
        library->registerNodeLoader("WorldMapScrollLayer", WorldMapScrollLayerLoader::loader());
        library->registerNodeLoader("TowerSprite", TowerSpriteLoader::loader());
        // Builds a scene with the row's class as its root and one Sprite child that asks to be
        // stored under the member's name. For the first row that is a WorldMapLayer whose
        // mapScrollView is a Sprite.
        const std::string text = std::string(R"({"format": "gildmarch-scene", "version": 1, "root": {"class": ")") +
                                 c.root + R"(", "children": [{"class": "Sprite", "member": {"name": ")" + c.member +
                                 R"("}}]}})";
        Node* root = SceneReader::create(library)->readNodeGraphFromText(text, "Members.ccbi");
        // Loading goes on after the mismatch: the root is still returned, with one message shown
        // and the member left null.
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(MessageBox::shown().size(), 1u);
        EXPECT_EQ(MessageBox::shown()[0].title, "Assert error");
        // rfind with position 0 can match only at the start, so a result of 0 means that the text
        // begins with this source and function. What follows in the message is left open.
        EXPECT_EQ(MessageBox::shown()[0].text.rfind(std::string(c.source) + " function:onAssignCCBMemberVariable", 0), 0u)
            << MessageBox::shown()[0].text;
        // Each row's root matches one of the three casts, and the other two blocks are skipped.
        if (auto* map = dynamic_cast<WorldMapLayer*>(root)) {
            EXPECT_EQ(map->getMapScrollView(), nullptr);
        }
        if (auto* content = dynamic_cast<WorldMapScrollLayer*>(root)) {
            EXPECT_EQ(content->getTowerSpriteLayer(), nullptr);
        }
        if (auto* t = dynamic_cast<TowerSprite*>(root)) {
            EXPECT_EQ(t->getLevelLabel(), nullptr);
        }
    }
    // The message list is shared through static calls, so the last row's assert is removed before
    // other tests look at it.
    MessageBox::clear();
}
