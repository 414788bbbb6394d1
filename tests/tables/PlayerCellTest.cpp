// Player rows: labels by cell type, the leader card, and profile pictures
// that are cached, late, for someone else, or never asked for.
#include <gtest/gtest.h>

#include "Core/FriendData.h"
#include "TestFrames.h"
#include "Tools/ServerManager.h"
#include "UIElement/MZPlayerCell.h"
#include "UiTestWorld.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/String.h"
#include "labels/LabelTTF.h"

namespace {

// Loads player records into rows and checks labels, backgrounds and profile pictures. Pictures go
// through ServerManager, which keeps a cache and a list of waiting cells for the whole process, so
// both SetUp and TearDown purge it. A reload with an id not yet requested shows the default
// picture and lists the cell; a later fbProfilePicDownloaded for that id hands over the sprite and
// takes the cell off the list. The tests call that method themselves, which lets them choose the
// moment, the id and a failed result.
class PlayerCellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A picture or request for "111" left by an earlier test would turn a first request into a
        // cache hit, and the cell would not be found waiting.
        ServerManager::purgeFbProfilePics();
        for (const char* name : {"friend_cell_bg.png", "friend_cell_bg_vip.png", "friend_cell_vip_star.png",
                                 "friend_cell_rank_circle.png", "friend_cell_leader_card_blue.png",
                                 "friend_cell_leader_card_red.png", "friend_cell_leader_card_nothing.png",
                                 "friend_cell_banner_title.png", "friend_cell_banner_reward.png",
                                 "common_currency_coin_s.png", "friend_cell_detail_button.png"})
            tabletest::addFrame(name, 60, 30);
        tabletest::addFrame("friend_cell_banner_name.png", 150, 30);
        // The widths 50 and 128 are the numbers behind kDownloadedScale; change them together.
        tabletest::addFrame("common_facebook_profile_pic.png", 50, 50);
        tabletest::addFrame("downloaded_pic.png", 128, 128);
        // Same size as the other download, so the frame name alone tells whose picture is shown.
        tabletest::addFrame("other_pic.png", 128, 128);
    }
    void TearDown() override { ServerManager::purgeFbProfilePics(); }

    static FriendData* player(const char* fbid, int friendPoint = 0)
    {
        FriendData* data = FriendData::data();
        data->setFriendFbid(engine::String::create(fbid));
        data->setFriendName(engine::String::create("Mira"));
        data->playerLevel = 17;
        data->todayFriendPoint = friendPoint;
        return data;
    }
    static engine::Sprite* downloaded(const char* frame = "downloaded_pic.png")
    {
        return engine::Sprite::createWithSpriteFrameName(frame);
    }
    // Brings a 128-point picture to the 50 points of the default one, then to 0.7 of that: about
    // 0.273, or 35 points on screen.
    static constexpr float kDownloadedScale = 50.0f / 128 * 0.7f;

    uitest::World world;
};

TEST_F(PlayerCellTest, LabelsFollowTheCellType)
{
    struct Case {
        PlayerCellType type;
        int friendPoint;
        const char* relation;  // null: the cell has no such label
        const char* reward;
    };
    // For the helper choice, 5 and 10 points give different relation texts, and the reward is the
    // number after "+ ". The other two types build neither label, so their getters return null.
    const Case cases[] = {
        {PlayerCellType_HelperChoice, 5, "勇者", "+ 5"},
        {PlayerCellType_HelperChoice, 10, "好友", "+ 10"},
        {PlayerCellType_FriendList, 5, nullptr, nullptr},
        {PlayerCellType_Info, 5, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.type << "/" << c.friendPoint);
        MZPlayerCell* cell = MZPlayerCell::create(c.type);
        cell->reload(player("", c.friendPoint));
        EXPECT_EQ(cell->getContentSize(), engine::Size(250, 75));
        EXPECT_EQ(cell->getNameLabel()->getString(), "Mira");
        EXPECT_EQ(cell->getLevelLabel()->getString(), "17");
        if (c.relation) {
            // Stops the test on a missing label, since the next line dereferences it.
            ASSERT_NE(cell->getRelationLabel(), nullptr);
            EXPECT_EQ(cell->getRelationLabel()->getString(), c.relation);
            EXPECT_EQ(cell->getRewardLabel()->getString(), c.reward);
        } else {
            EXPECT_EQ(cell->getRelationLabel(), nullptr);
            EXPECT_EQ(cell->getRewardLabel(), nullptr);
        }
    }
    EXPECT_EQ(MZPlayerCell::create()->getCellType(), PlayerCellType_FriendList);
}

TEST_F(PlayerCellTest, SpecialPartnerAndLeaderCardAreDressed)
{
    MZPlayerCell* cell = MZPlayerCell::create();
    FriendData* data = player("");
    data->isTodaySpecial = true;
    data->masterDevilId = 7;
    data->masterDevilLevel = 12;
    cell->reload(data);
    EXPECT_TRUE(tabletest::shows(cell->getBackground(), "friend_cell_bg_vip.png"));
    EXPECT_TRUE(cell->getVipStar()->isVisible());
    EXPECT_TRUE(tabletest::shows(cell->getLeaderCardFrame(), "friend_cell_leader_card_red.png"));
    EXPECT_TRUE(cell->getLeaderLevelLabel()->isVisible());
    EXPECT_EQ(cell->getLeaderLevelLabel()->getString(), "Lv. 12");

    // The same cell gets a plain record with no special flag and no leader set. This proves that
    // reload also takes back the star, the background and the level label, which matters when a
    // table reuses its rows.
    data = player("");
    cell->reload(data);
    EXPECT_TRUE(tabletest::shows(cell->getBackground(), "friend_cell_bg.png"));
    EXPECT_FALSE(cell->getVipStar()->isVisible());
    EXPECT_TRUE(tabletest::shows(cell->getLeaderCardFrame(), "friend_cell_leader_card_nothing.png"));
    EXPECT_FALSE(cell->getLeaderLevelLabel()->isVisible());

    cell->reload(nullptr);
    EXPECT_FALSE(cell->getContentNode()->isVisible());
    EXPECT_EQ(cell->getData(), nullptr);
}

TEST_F(PlayerCellTest, NoDownloadForAMissingId)
{
    // The two ids part ways: an empty one is refused with a log line and leaves nothing in the
    // cache, while "0" shows the default picture without the download's log line.
    for (const char* fbid : {"", "0"}) {
        SCOPED_TRACE(fbid);
        // Created anew in each pass, so the check for "0" can't see lines logged for the empty id.
        engine::LogCapture log;
        MZPlayerCell* cell = MZPlayerCell::create();
        cell->reload(player(fbid));
        EXPECT_TRUE(tabletest::shows(cell->getProfilePic(), "common_facebook_profile_pic.png"));
        if (std::string(fbid).empty()) {
            EXPECT_TRUE(log.contains("incorect facebookId string, return"));
            EXPECT_EQ(ServerManager::getFbProfilePic(fbid, nullptr), nullptr) << "nothing was cached for it";
        } else {
            // "0" is no account: the default picture, without a download.
            EXPECT_FALSE(log.contains("get fb profile by id"));
        }
    }
}

TEST_F(PlayerCellTest, LatePictureIsTakenOnlyForThePlayerShown)
{
    engine::RefPtr<MZPlayerCell> cell = MZPlayerCell::create();
    cell->reload(player("111"));
    EXPECT_TRUE(ServerManager::isFbProfilePicDelegateWaiting(cell.get()));
    EXPECT_TRUE(tabletest::shows(cell->getProfilePic(), "common_facebook_profile_pic.png"));

    // A picture for another player arrives while the cell waits for "111": it must neither be
    // shown nor end the wait.
    ServerManager::fbProfilePicDownloaded("222", downloaded("other_pic.png"));
    EXPECT_TRUE(tabletest::shows(cell->getProfilePic(), "common_facebook_profile_pic.png"));
    EXPECT_TRUE(ServerManager::isFbProfilePicDelegateWaiting(cell.get()));

    ServerManager::fbProfilePicDownloaded("111", nullptr);
    EXPECT_TRUE(ServerManager::isFbProfilePicDelegateWaiting(cell.get())) << "a failed download keeps it waiting";

    // The first usable picture for the right id is shown, scaled down, and ends the wait in the
    // same call.
    ServerManager::fbProfilePicDownloaded("111", downloaded());
    EXPECT_TRUE(tabletest::shows(cell->getProfilePic(), "downloaded_pic.png"));
    EXPECT_FLOAT_EQ(cell->getProfilePic()->getScale(), kDownloadedScale);
    EXPECT_FALSE(ServerManager::isFbProfilePicDelegateWaiting(cell.get()));
}

TEST_F(PlayerCellTest, CachedPictureShowsAtOnceWithoutWaiting)
{
    // Requests the id with no cell to notify and then completes it, so the picture is in the cache
    // before the cell under test exists.
    ServerManager::getFbProfilePic("111", nullptr);
    ServerManager::fbProfilePicDownloaded("111", downloaded());
    MZPlayerCell* cell = MZPlayerCell::create();
    cell->reload(player("111"));
    EXPECT_TRUE(tabletest::shows(cell->getProfilePic(), "downloaded_pic.png"));
    EXPECT_FLOAT_EQ(cell->getProfilePic()->getScale(), kDownloadedScale);
    EXPECT_FALSE(ServerManager::isFbProfilePicDelegateWaiting(cell));
}

TEST_F(PlayerCellTest, RunningDownloadShowsThePlaceholderAndWaitsOnce)
{
    MZPlayerCell* first = MZPlayerCell::create();
    first->reload(player("111"));
    MZPlayerCell* second = MZPlayerCell::create();
    // The first cell's request has already stored the placeholder under "111". The second reload
    // therefore counts as a cache hit and doesn't join the waiting list.
    second->reload(player("111"));
    EXPECT_TRUE(tabletest::shows(second->getProfilePic(), "common_facebook_profile_pic.png"));
    EXPECT_FALSE(ServerManager::isFbProfilePicDelegateWaiting(second)) << "the placeholder is cached meanwhile";
    // Reloading twice for one id must list the cell once. With a double entry, the single removal
    // below would leave one behind and the cell would still count as waiting.
    first->reload(player("333"));
    first->reload(player("333"));
    ServerManager::removeFbProfileEventDelegate(first);
    EXPECT_FALSE(ServerManager::isFbProfilePicDelegateWaiting(first)) << "listed once, removed once";
}

TEST_F(PlayerCellTest, DestroyedCellIsNeverToldOfALateDownload)
{
    engine::RefPtr<MZPlayerCell> cell = MZPlayerCell::create();
    cell->reload(player("111"));
    // Kept as an address to look up in the waiting list; once the pool is cleared it must not be
    // dereferenced.
    const MZPlayerCell* gone = cell.get();
    // Releasing the RefPtr alone isn't enough, because the autorelease pool still holds the cell
    // until it is cleared.
    cell = nullptr;
    engine::AutoreleasePool::getInstance()->clear();  // the cell dies here
    EXPECT_FALSE(ServerManager::isFbProfilePicDelegateWaiting(gone));
    ServerManager::fbProfilePicDownloaded("111", downloaded());  // would touch freed memory under the sanitizer
}

}  // namespace
