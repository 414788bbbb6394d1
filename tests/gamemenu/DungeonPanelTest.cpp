// The dungeon list: which events run, the time left, the banners from the
// writable folder with the built-in one as fallback, the booster icon, the
// list that does not scroll while it fits, and a tap into the detail.
#include <gtest/gtest.h>

#include <filesystem>

#include "Core/BattleBoostersData.h"
#include "Core/Utilities.h"
#include "HubWorld.h"
#include "Panel/DungeonListTable.h"
#include "Panel/DungeonListTableCell.h"
#include "Panel/DungeonPanel.h"
#include "Popup/DungeonDetailPopup.h"
#include "base/Array.h"
#include "base/Clock.h"
#include "input/InputEntry.h"
#include "labels/LabelTTF.h"
#include "platform/FileUtils.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrameCache.h"

using namespace engine;

namespace {

// Both offsets are seconds from the current clock, and a negative one lies in the past. An event
// made with (-100, 90061) began 100 seconds ago and has 90061 seconds to go, as long as the clock
// does not move in between.
DungeonsControllerData* event(const char* key, long startFromNow, long endFromNow)
{
    DungeonsControllerData* data = DungeonsControllerData::data();
    data->setDungeonKey(String::create(key));
    data->startDate = CCDate(static_cast<long>(Clock::now()) + startFromNow);
    data->endDate = CCDate(static_cast<long>(Clock::now()) + endFromNow);
    return data;
}

// The object is autoreleased, so whoever keeps it past the next drain of the pool has to hold it,
// by a list or a RefPtr. The level key joins a dungeon key and a difficulty, as in "dungeon12-SS".
BattleBoostersData* booster(int type, const char* levelKey)
{
    auto* data = new BattleBoostersData();
    data->autorelease();
    data->boosterType = type;
    data->setLevelKey(String::create(levelKey));
    data->endDate = CCDate(1);  // long over: the list does not look at a booster's dates
    return data;
}

class DungeonWorld : public HubWorld {
protected:
    // Replaces the whole list of events. It has to run before openList() for the panel to be built
    // from these events.
    void setEvents(std::initializer_list<DungeonsControllerData*> events)
    {
        Array* list = Array::create();
        for (DungeonsControllerData* data : events) list->addObject(data);
        game()->getSystemData()->setDungeonsController(list);
    }
    void setBoosters(std::initializer_list<BattleBoostersData*> boosters)
    {
        Array* list = Array::create();
        for (BattleBoostersData* data : boosters) list->addObject(data);
        game()->getSystemData()->battleBoosters = list;
    }
    // Goes the player's way: the hub on its map, a tap on the dungeon button, then 0.4 seconds,
    // which outlasts the fade of a page switch. The result is null when something else is on top,
    // so callers assert it before use.
    DungeonPanel* openList()
    {
        openHub(GameMenuState_WorldMap);
        tap(bar()->getItemDungeon());
        advance(0.4f);
        return dynamic_cast<DungeonPanel*>(topPopup());
    }
    // Builds a single row without the panel and its table. The sheet is loaded first so that its
    // frames can be found by name when reload() picks the pictures, and the row joins the running
    // scene so that it stays alive and its actions run.
    DungeonListTableCell* cellFor(DungeonsControllerData* data)
    {
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("level_detail.plist");
        DungeonListTableCell* cell = DungeonListTableCell::create();
        runningScene()->addChild(cell);
        cell->reload(data);
        return cell;
    }
    // Puts a copy of a popup picture under a banner's name. Its size of 240 x 160 points is what
    // later tells it from the built-in banner. Overwriting lets the copy succeed when an earlier
    // run left the file there.
    void putInWritableFolder(const std::string& name)
    {
        const std::string source = std::string(GILDMARCH_ASSETS_DIR) + "/SD/popup/popup_small.png";
        std::filesystem::copy_file(source, FileUtils::getInstance()->getWritablePath() + name,
                                   std::filesystem::copy_options::overwrite_existing);
        // Written behind FileUtils' back (a patch run writes through it, which forgets by itself).
        FileUtils::getInstance()->purgeCachedEntries();
    }
};

}  // namespace

TEST_F(DungeonWorld, OnlyEventsRunningNowAreListed)
{
    DungeonsControllerData* running = event("dungeon1", -100, 90061);
    // Four events must drop out: one is over, one is still to come, one starts at this very second
    // and one ends at it. So both ends are exclusive: an offset of 0 does not count as running on
    // either side.
    setEvents({event("dungeon2", -1000, -10), running, event("dungeon3", 10, 1000), event("dungeon4", 0, 100),
               event("dungeon5", -100, 0)});
    DungeonPanel* panel = openList();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getIdentity(), DungeonPanel::IDENTITY);
    ASSERT_EQ(panel->getEvents()->count(), 1u);
    EXPECT_EQ(panel->getEvents()->objectAtIndex(0), running);
    auto* cell = dynamic_cast<DungeonListTableCell*>(panel->getTable()->cellAtIndex(0));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getDungeonData(), running);
    // 90061 seconds are one day, one hour, one minute and one second; only the day is shown.
    EXPECT_EQ(cell->getTimeLabel()->getString(), "1日");
    EXPECT_EQ(cell->getContentSize(), Size(271, 128));
    EXPECT_EQ(panel->getTable()->getViewSize(), Size(271, 450));
    // The x of -135.5 is minus half the width of 271, which centres the table on the panel's
    // origin. The crop piece has to lie above the table in z-order to cover rows that scroll under
    // it.
    EXPECT_EQ(panel->getTable()->getPosition(), Vec2(-135.5f, -250));
    EXPECT_GT(panel->getCropTop()->getZOrder(), panel->getTable()->getZOrder());
    EXPECT_FLOAT_EQ(panel->getCropTop()->getPositionY(), 213);

    // matchData() reads the system data again at each call, so the open panel notices the change.
    // A missing list must give an empty array and not null, since the count is read straight from
    // the result.
    game()->getSystemData()->setDungeonsController(nullptr);
    EXPECT_EQ(panel->matchData()->count(), 0u) << "no events at all";
}

TEST(DungeonListTexts, TimeLeftReadsInTheLargestWholeUnit)
{
    // Units are cut, not rounded: 3599 seconds give 59 minutes and drop the other 59 seconds, and
    // 59 seconds give 0 minutes. Time that has already run out (-30) also reads as 0 minutes,
    // never as a negative figure.
    struct Case {
        long seconds;
        const char* text;
    } cases[] = {{90061, "1日"}, {86400, "1日"}, {7200, "2小時"}, {3599, "59分鐘"}, {60, "1分鐘"}, {59, "0分鐘"},
                 {0, "0分鐘"},   {-30, "0分鐘"}};
    for (const Case& c : cases) EXPECT_EQ(DungeonListTableCell::timeLeftText(c.seconds), c.text) << c.seconds;
}

TEST(DungeonListTexts, BannerNamesComeFromTheKeyAndOnlyPlainNamesReachTheFolder)
{
    // The number in the key is padded to four digits, so 7 becomes 0007 while 0012 stays as it is.
    // The key "joined" has a fixed picture of its own. "raid3" fits neither form, and the next
    // test shows that such a row falls back to the built-in banner.
    EXPECT_EQ(DungeonListTableCell::bannerNameForKey("dungeon0012"), "dungeon_banner_0012.png");
    EXPECT_EQ(DungeonListTableCell::bannerNameForKey("dungeon7"), "dungeon_banner_0007.png");
    EXPECT_EQ(DungeonListTableCell::bannerNameForKey("joined"), "dungeonBannerTeam.png");
    EXPECT_EQ(DungeonListTableCell::bannerNameForKey("raid3"), "");
    // The name is later joined to the writable folder's path, so anything that could point
    // elsewhere is refused: a forward slash, a backslash or the parent folder.
    struct Case {
        const char* name;
        bool plain;
    } cases[] = {{"dungeon_banner_0012.png", true}, {"../dungeon_banner.png", false}, {"a/b.png", false},
                 {"a\\b.png", false},             {"..", false},                   {"", false}};
    for (const Case& c : cases) EXPECT_EQ(isPlainFileName(c.name), c.plain) << c.name;
}

TEST_F(DungeonWorld, ABannerFromTheWritableFolderOrTheBuiltInOne)
{
    // This row has to be loaded before the files are copied below, because a row looks for its
    // banner during reload().
    DungeonListTableCell* plain = cellFor(event("dungeon12", -10, 100));
    EXPECT_TRUE(showsFrame(plain->getBanner(), "level_detail_dungeon_banner.png")) << "no file yet";
    // The middle of a 271 x 128 row. The z-order of -1 keeps the banner behind the label and the
    // icon, and the count at the end of this test finds banners by it.
    EXPECT_EQ(plain->getBanner()->getPosition(), Vec2(135.5f, 64));
    EXPECT_EQ(plain->getBanner()->getZOrder(), -1);

    putInWritableFolder("dungeon_banner_0012.png");
    putInWritableFolder("dungeonBannerTeam.png");
    DungeonListTableCell* downloaded = cellFor(event("dungeon12", -10, 100));
    EXPECT_EQ(downloaded->getBanner()->getContentSize(), Size(240, 160)) << "the downloaded picture";
    EXPECT_EQ(cellFor(event("joined", -10, 100))->getBanner()->getContentSize(), Size(240, 160));
    EXPECT_TRUE(showsFrame(cellFor(event("raid3", -10, 100))->getBanner(), "level_detail_dungeon_banner.png"));

    // A reused cell gets a new banner and keeps its label and icon.
    LabelTTF* label = downloaded->getTimeLabel();
    Sprite* icon = downloaded->getBoosterIcon();
    // The row changes from a downloaded banner to a key without a file, so it has to go back to
    // the built-in frame and not keep the old picture.
    downloaded->reload(event("raid3", -10, 7200));
    EXPECT_TRUE(showsFrame(downloaded->getBanner(), "level_detail_dungeon_banner.png"));
    EXPECT_EQ(downloaded->getTimeLabel(), label);
    EXPECT_EQ(downloaded->getBoosterIcon(), icon);
    EXPECT_EQ(label->getString(), "2小時");
    // Exactly one child at z-order -1 proves that reload() took the old banner away before adding
    // the new one; a leftover would make it two.
    int banners = 0;
    for (Node* child : downloaded->getChildren()) banners += child->getZOrder() == -1;
    EXPECT_EQ(banners, 1);
}

TEST_F(DungeonWorld, TheLastMatchingBoosterBlinksItsIconWhateverItsDates)
{
    // The part before the dash decides the match and the difficulty after it does not: dungeon12
    // takes C, B, SS and SSS alike. Type 5 appears twice to show that the kind alone is not
    // enough, since with "level12" the icon stays hidden.
    struct Case {
        const char* name;
        std::vector<RefPtr<BattleBoostersData>> boosters;  // held: frames drain the pool
        const char* frame;  // null: hidden
    } cases[] = {
        {"a treasure booster on SS", {booster(2, "dungeon12-SS")}, "level_buff_treasure_up.png"},
        {"two boosters: the later wins", {booster(2, "dungeon12-C"), booster(3, "dungeon12-SSS")}, "level_buff_gold_up.png"},
        {"another dungeon's", {booster(4, "dungeon13-C")}, nullptr},
        {"a kind without an icon", {booster(7, "dungeon12-A")}, nullptr},
        {"a map level's", {booster(5, "level12")}, nullptr},
        {"stamina", {booster(5, "dungeon12-B")}, "level_buff_energy_reduce.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Array* list = Array::create();
        for (const RefPtr<BattleBoostersData>& data : c.boosters) list->addObject(data.get());
        // Set before the row is made, because the boosters are looked up while the row loads its
        // event.
        game()->getSystemData()->battleBoosters = list;
        DungeonListTableCell* cell = cellFor(event("dungeon12", -10, 100));
        Sprite* icon = cell->getBoosterIcon();
        EXPECT_EQ(icon->getPosition(), Vec2(15, 108));
        EXPECT_EQ(icon->getAnchorPoint(), Vec2(0, 0.5f));
        EXPECT_EQ(icon->isVisible(), c.frame != nullptr);
        if (!c.frame) continue;
        EXPECT_TRUE(showsFrame(icon, c.frame));
        // One running action is the blinking. The time that follows goes just past the first fade,
        // when the icon is close to its dimmest; the limit of 30 leaves some room around the
        // turning point.
        EXPECT_EQ(icon->getNumberOfRunningActions(), 1u);
        clock.advance(1.1f);
        EXPECT_LT(icon->getOpacity(), 30) << "fades out over a second";
    }
}

TEST_F(DungeonWorld, AListThatFitsDoesNotScrollALongerOneDoes)
{
    // Rows are 128 high and the view is 450: two rows take 256 and fit, five take 640 and do not.
    for (int events : {2, 5}) {
        SCOPED_TRACE(events);
        Array* list = Array::create();
        for (int i = 0; i < events; ++i) list->addObject(event("dungeon1", -10, 1000));
        game()->getSystemData()->setDungeonsController(list);
        DungeonPanel* panel = openList();
        ASSERT_NE(panel, nullptr);
        const Vec2 before = panel->getTable()->getContentOffset();
        // Drags 60 points upwards in four steps of 15, with a frame after each so that the moves
        // arrive one by one as from a real finger. Half a second after the release lets the list
        // settle before its offset is read.
        InputEntry::testTouchDown(Vec2(160, 300), 1);
        frames(1);
        for (int step = 1; step <= 4; ++step) {
            InputEntry::testTouchMove(Vec2(160, 300 + 15 * step), 1);
            frames(1);
        }
        InputEntry::testTouchUp(Vec2(160, 360), 1);
        advance(0.5f);
        if (events < 3) {
            EXPECT_EQ(panel->getTable()->getContentOffset(), before);
        } else {
            EXPECT_GT(panel->getTable()->getContentOffset().y, before.y);
        }
        // Leaves the hub so that the next round opens a new one. On the old hub the dungeon page
        // would still be up, and tapping its button again does nothing.
        flow()->switchState(GameState_MainMenu);
        advance(1.1f);
    }
}

TEST_F(DungeonWorld, ATapOnARowOpensItsDetailOnTheLowestDifficulty)
{
    DungeonsControllerData* running = event("dungeon2", -10, 1000);
    setEvents({running});
    DungeonPanel* panel = openList();
    ASSERT_NE(panel, nullptr);
    TableViewCell* cell = panel->getTable()->cellAtIndex(0);
    ASSERT_NE(cell, nullptr);
    // The tap is aimed at the middle of the row and turned into world coordinates, because touches
    // are given in those and not in the row's own.
    tapAt(cell->convertToWorldSpace(Vec2(135, 64)));
    advance(0.4f);
    auto* detail = dynamic_cast<DungeonDetailPopup*>(topPopup());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->getDungeonData(), running);
    EXPECT_EQ(detail->getDifficulty(), DungeonDifficulty_C);
    // The detail is a sibling of the list, one step above it, so the list stays open underneath.
    EXPECT_EQ(detail->getParent(), panel->getParent());
    EXPECT_EQ(detail->getZOrder(), panel->getZOrder() + 1);
}
