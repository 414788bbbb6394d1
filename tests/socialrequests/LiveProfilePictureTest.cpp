// Profile pictures through the game's client from the desktop social
// network's picture service: fetched once, cached, shown in a player cell;
// a failed fetch leaves the placeholder.
#include <gtest/gtest.h>

#include "Core/FriendData.h"
#include "LiveSocialWorld.h"
#include "Tools/ServerManager.h"
#include "UIElement/MZPlayerCell.h"
#include "base/String.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrame.h"
#include "sprites/SpriteFrameCache.h"
#include "textures/Image.h"
#include "textures/Texture2D.h"

using socialtest::LiveSocialWorld;

namespace {

class LiveProfilePicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        LiveSocialWorld::setHostSetting("social.pictureAddress", world.network->address());
        world.restartLiveClient();
        ServerManager::purgeFbProfilePics();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("friend_cell.plist");
    }
    void TearDown() override { ServerManager::purgeFbProfilePics(); }

    // The network id doubles as the display name; the other fields stay as FriendData makes them.
    static FriendData* player(const char* networkId)
    {
        FriendData* data = FriendData::data();
        data->setFriendFbid(engine::String::create(networkId));
        data->setFriendName(engine::String::create(networkId));
        return data;
    }
    // The cell's picture's texture, or null when it shows no picture of its own.
    static engine::Texture2D* textureOf(MZPlayerCell* cell)
    {
        engine::SpriteFrame* frame = cell->getProfilePic()->displayFrame();
        return frame ? frame->getTexture() : nullptr;
    }
    // The tests tell placeholder from picture by comparing texture pointers, not pixels.
    static engine::Texture2D* placeholderTexture()
    {
        engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance()->spriteFrameByName("common_facebook_profile_pic.png");
        return frame ? frame->getTexture() : nullptr;
    }

    LiveSocialWorld world;
};

TEST_F(LiveProfilePicture, AFetchedPictureShowsInThePlayerCellAndIsFetchedOnce)
{
    // Held by a RefPtr because the frames run below would otherwise be free to drop an
    // auto-released cell.
    engine::RefPtr<MZPlayerCell> cell = MZPlayerCell::create();
    cell->reload(player("ana-net"));
    EXPECT_EQ(textureOf(cell.get()), placeholderTexture()) << "the placeholder while it is fetched";
    // A cell stops waiting after a failed download too, so this alone proves no picture; the
    // checks that follow tell the two outcomes apart.
    ASSERT_TRUE(world.runUntil([&] { return !ServerManager::isFbProfilePicDelegateWaiting(cell.get()); }));
    engine::Texture2D* shown = textureOf(cell.get());
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown, placeholderTexture());
    EXPECT_EQ(shown->getPixelsWide(), 128);
    EXPECT_EQ(shown->getPixelsHigh(), 128);
    // The service's own picture for the id: its colour, within the JPEG's loss.
    engine::RefPtr<engine::Image> served = engine::Image::create();
    const std::string bytes = SocialNetworkStandIn::pictureOf("ana-net", 128, 128);
    ASSERT_TRUE(served->initWithImageData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), "served"));
    const uint8_t* want = served->getData().data();
    const uint8_t* got = shown->getImage()->getData().data();
    // Compares the first three bytes, which belong to the first pixel. A served value of 120
    // accepts 117 to 123.
    for (int channel = 0; channel < 3; ++channel) EXPECT_NEAR(got[channel], want[channel], 3) << channel;
    EXPECT_EQ(world.network->pictureRequests(), 1);

    // Another cell of the same player: at once from the cache, no second fetch.
    engine::RefPtr<MZPlayerCell> again = MZPlayerCell::create();
    again->reload(player("ana-net"));
    // The same texture pointer, not merely an equal picture: both cells share what the cache
    // holds.
    EXPECT_EQ(textureOf(again.get()), shown);
    EXPECT_FALSE(ServerManager::isFbProfilePicDelegateWaiting(again.get()));
    // Lets outstanding requests end before counting, so that an unwanted second fetch would show
    // up in the number.
    ASSERT_TRUE(world.finishRequests());
    EXPECT_EQ(world.network->pictureRequests(), 1);
}

TEST_F(LiveProfilePicture, AFailedFetchLeavesThePlaceholderForTheRun)
{
    engine::RefPtr<MZPlayerCell> cell = MZPlayerCell::create();
    cell->reload(player("nobody-net"));
    // Waits for the failure itself to be logged; checking the placeholder earlier would pass
    // merely because the fetch was still under way.
    ASSERT_TRUE(world.runUntilLogged("file not found"));
    ASSERT_TRUE(world.finishRequests());
    EXPECT_EQ(textureOf(cell.get()), placeholderTexture());
    EXPECT_EQ(world.network->pictureRequests(), 1);

    // A new cell asks for the same id again, which shows that the failure is remembered per id and
    // not in the first cell.
    engine::RefPtr<MZPlayerCell> later = MZPlayerCell::create();
    later->reload(player("nobody-net"));
    EXPECT_EQ(textureOf(later.get()), placeholderTexture());
    ASSERT_TRUE(world.finishRequests());
    EXPECT_EQ(world.network->pictureRequests(), 1) << "not asked again this run";
}

}  // namespace
