// The dungeon-detail popup: the difficulties the dungeon data has and the
// arrows that skip the others, the lowest entry's title and story, the forms
// of the time left, the banner from the writable folder, the last matching
// booster blinking, and the challenge into the partner choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "GamePopupManager.h"
#include "Popup/DungeonDetailPopup.h"
#include "Popup/FriendListPopup.h"
#include "ResultWorld.h"
#include "base/Clock.h"
#include "base/String.h"
#include "platform/FileUtils.h"
#include "sprites/SpriteFrameCache.h"
#include "textures/Texture2D.h"

using namespace engine;

namespace {

// Opens the popup on hand-made dungeon data and compares what it shows with the shared dungeon
// dictionary, the boosters and the files in the writable folder. event() builds the data with an
// end date counted from the current clock, and open() creates the popup, shows it and lets half a
// second pass. Boosters and banner files have to be in place before open(), because the tests look
// at the popup as it was built. Boosters sit in the shared system data and are removed after each
// test.
class DungeonDetailTest : public ResultWorld {
protected:
    void SetUp() override
    {
        ResultWorld::SetUp();
        GamePopupManager::purgeSharedInstance();
    }
    void TearDown() override
    {
        game()->getSystemData()->battleBoosters = nullptr;
        ResultWorld::TearDown();
    }
    static DungeonsControllerData* event(const char* key, long secondsLeft = 86400 * 3)
    {
        DungeonsControllerData* dungeon = DungeonsControllerData::data();
        dungeon->setDungeonKey(String::create(key));
        dungeon->endDate = CCDate(static_cast<long>(Clock::now()) + secondsLeft);
        return dungeon;
    }
    DungeonDetailPopup* open(DungeonsControllerData* dungeon, DungeonDifficulty difficulty = DungeonDifficulty_C)
    {
        DungeonDetailPopup* popup = DungeonDetailPopup::create(dungeon, difficulty);
        // A refused creation is passed on as null and nothing is shown, so a test has to check the
        // result before using it.
        if (!popup) return nullptr;
        GamePopupManager::sharedInstance()->showPopup(popup, nullptr, scene, 10, nullptr);
        wait(0.5f);
        return popup;
    }
};

TEST_F(DungeonDetailTest, OpensOnTheLowestDifficultyWithAnEntryAndTheArrowsSkipTheMissingOnes)
{
    // dungeon4 has only the S and SSS entries.
    DungeonDetailPopup* popup = open(event("dungeon4"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getDifficulty(), DungeonDifficulty_S);
    EXPECT_EQ(popup->difficultyLabel()->getString(), "高級");
    EXPECT_EQ(popup->getTitleLabel()->getString(), "試煉副本4-S");

    // With two entries both arrows go round in a circle: right from SSS wraps to S, and left from
    // S wraps to SSS. SS, which lies between them, is passed over.
    struct Step { bool right; DungeonDifficulty then; const char* name; };
    const Step steps[] = {{true, DungeonDifficulty_SSS, "煉獄"}, {true, DungeonDifficulty_S, "高級"},
                          {false, DungeonDifficulty_SSS, "煉獄"}, {false, DungeonDifficulty_S, "高級"}};
    for (const Step& s : steps) {
        popup->buttonPressed(s.right ? popup->rightArrow() : popup->leftArrow());
        EXPECT_EQ(popup->getDifficulty(), s.then) << s.name;
        EXPECT_EQ(popup->difficultyLabel()->getString(), s.name);
        EXPECT_EQ(popup->getTitleLabel()->getString(), "試煉副本4-S") << "the title stays the lowest entry's";
    }
    // The last step pressed the left arrow, so its bounce is caught near the top after 0.1 seconds
    // and has to be over after 0.3.
    wait(0.1f);
    EXPECT_GT(popup->leftArrow()->getScale(), 1.1f) << "the arrow bounces";
    wait(0.2f);
    EXPECT_FLOAT_EQ(popup->leftArrow()->getScale(), 1.0f);
}

// Creation itself refuses, both for a key with no entry at any difficulty and for null data. The
// log names the key that failed.
TEST_F(DungeonDetailTest, ADungeonWithoutEntriesIsNotOpened)
{
    logs.clear();
    EXPECT_EQ(DungeonDetailPopup::create(event("dungeon9"), DungeonDifficulty_C), nullptr);
    EXPECT_TRUE(logs.contains("DungeonDetailPopup: no dungeon data for dungeon9"));
    EXPECT_EQ(DungeonDetailPopup::create(nullptr, DungeonDifficulty_C), nullptr);
}

TEST_F(DungeonDetailTest, TheFiguresShowTheDifficultysEntryAsStored)
{
    DungeonDetailPopup* popup = open(event("dungeon1"), DungeonDifficulty_SS);
    EXPECT_EQ(popup->difficultyLabel()->getString(), "地獄");
    EXPECT_EQ(popup->staminaLabel()->getString(), "13");
    // The expected stage count is worked out from the same entry the popup reads: the number of
    // basic devils plus the length of the boss list.
    Dictionary* entry = dynamic_cast<Dictionary*>(game()->getDungeonGeneralDict()->objectForKey("dungeon1-SS"));
    ASSERT_NE(entry, nullptr);
    const int bosses = static_cast<int>(dynamic_cast<Array*>(entry->objectForKey("levelBossList"))->count());
    EXPECT_EQ(popup->stageLabel()->getString(), std::to_string(entry->valueForKey("levelBasicDevilCount")->intValue() + bosses));
}

// The largest unit that fits is shown and the rest is cut off: 90000 seconds are a day and an hour
// but read as one day, and 3599 give 59 minutes. Less than a minute, or a time already past, gives
// 0 minutes.
TEST_F(DungeonDetailTest, TheTimeLeftShowsItsLargestUnit)
{
    struct Case { long seconds; const char* text; };
    const Case cases[] = {{90000, "1日"}, {86400, "1日"}, {7200, "2小時"}, {3599, "59分鐘"}, {59, "0分鐘"}, {0, "0分鐘"}, {-500, "0分鐘"}};
    for (const Case& c : cases) EXPECT_EQ(DungeonDetailPopup::timeLeftText(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(open(event("dungeon1", 7200))->timeLeftLabel()->getString(), "2小時");
}

TEST_F(DungeonDetailTest, OnlyADownloadedBannerReplacesTheDefaultOne)
{
    // The number in the key is padded to four digits, so 12 becomes 0012. "joined" has a fixed
    // name of its own, and a key of neither kind gives an empty name.
    EXPECT_EQ(DungeonDetailPopup::bannerFileName("dungeon12"), "dungeon_banner_0012.png");
    EXPECT_EQ(DungeonDetailPopup::bannerFileName("joined"), "dungeonBannerTeam.png");
    EXPECT_EQ(DungeonDetailPopup::bannerFileName("festival"), "");

    // No banner file was put in the folder for dungeon2, so this popup has to keep the default
    // frame.
    DungeonDetailPopup* plain = open(event("dungeon2"));
    SpriteFrame* standard = SpriteFrameCache::getInstance()->spriteFrameByName("level_detail_dungeon_banner.png");
    EXPECT_TRUE(plain->banner()->isFrameDisplayed(standard));

    // Any bundled picture will do, as the test checks the path of the texture and not its content.
    // The copy must exist before the popup is opened.
    const std::string bundled = FileUtils::getInstance()->fullPathForFilename("map_info_devil0003.png");
    std::filesystem::copy_file(bundled, _folder + "/dungeon_banner_0001.png");
    DungeonDetailPopup* downloaded = open(event("dungeon1"));
    EXPECT_EQ(downloaded->banner()->getTexture()->getPath(), _folder + "/dungeon_banner_0001.png");
    EXPECT_FLOAT_EQ(downloaded->banner()->getScale(), 0.95f);
}

// Of the four boosters, level9 belongs elsewhere and type 8 is unknown, which leaves dungeon1-A
// and dungeon1-SSS. The later one wins, so the icon is that of type 4. A booster for any
// difficulty of the dungeon counts, not just for the one on show.
TEST_F(DungeonDetailTest, TheLastMatchingBoosterBlinks)
{
    addBooster("dungeon1-A", 3);
    addBooster("level9", 2);
    addBooster("dungeon1-SSS", 4);
    addBooster("dungeon1-C", 8);  // no known type: passed over
    DungeonDetailPopup* popup = open(event("dungeon1"));
    ASSERT_NE(popup->boosterIcon(), nullptr);
    EXPECT_TRUE(popup->boosterIcon()->isFrameDisplayed(SpriteFrameCache::getInstance()->spriteFrameByName("level_buff_exp_up.png")));
    // The bounds start at the opposite ends, so the first sample replaces both. Sixty steps of
    // 1/30 second cover two seconds of blinking.
    int lowest = 255, highest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        wait(1 / 30.0f);
        lowest = std::min<int>(lowest, popup->boosterIcon()->getOpacity());
        highest = std::max<int>(highest, popup->boosterIcon()->getOpacity());
    }
    EXPECT_LT(lowest, 20) << "it fades out within two seconds";
    EXPECT_GT(highest, 235) << "and back in";
}

TEST_F(DungeonDetailTest, TheChallengeQueuesThePartnerChoiceWithTheDungeonAndDifficulty)
{
    DungeonsControllerData* dungeon = event("dungeon4");
    DungeonDetailPopup* popup = open(dungeon);
    // Moves from S to SSS first, so the list must receive the difficulty chosen by the player and
    // not the one the popup opened on.
    popup->buttonPressed(popup->rightArrow());
    popup->buttonPressed(popup->challengeButton());
    auto* list = dynamic_cast<FriendListPopup*>(GamePopupManager::sharedInstance()->dequeuePopup());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getMode(), PlayerCellType_HelperChoice);
    EXPECT_EQ(list->getDungeonData(), dungeon);
    EXPECT_EQ(list->getDifficulty(), DungeonDifficulty_SSS);
    // The list is only queued at this point, while the popup has just begun to hide.
    EXPECT_EQ(popup->getAnimationStatus(), RQPopup::Hiding);
}

}  // namespace
