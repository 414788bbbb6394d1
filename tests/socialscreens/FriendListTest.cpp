// The friend list and the partner choice over the saved friend records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/FriendBattleState.h"
#include "Core/FriendData.h"
#include "Popup/ConfirmBattlePopup.h"
#include "Popup/FriendListPopup.h"
#include "Popup/PlayerInfoPopup.h"
#include "Popup/SearchFriendIDPopup.h"
#include "ScreenWorld.h"

using namespace engine;
using screentest::ScreenWorld;

namespace {

// Checks the list popup in its two modes, choosing a battle partner and browsing friends, over
// player records made by hand. setPlayers replaces the game's two player arrays and openList then
// builds a popup on them, so they are called in that order. Tests touch a row or button, let the
// world settle, and look at the popup on top, the popup queue or the stored partner fields.
// shownIds reads back which players the list ended up with, in row order.
FriendData* player(int playerId, int points = 5, bool available = true)
{
    FriendData* data = FriendData::data();
    data->playerId = playerId;
    data->todayFriendPoint = points;
    data->setFriendName(String::create("P" + std::to_string(playerId)));
    data->setLastseen(FriendBattleState::create(CCDate(), available));
    return data;
}

class ListWorld : public ScreenWorld {
public:
    ListWorld() { game()->getPlayerData()->playerId = 1234; }
    // Both arrays are replaced together, so a test that passes an empty list really gets none of
    // that kind.
    void setPlayers(std::initializer_list<FriendData*> randoms, std::initializer_list<FriendData*> friends)
    {
        Array* r = Array::create();
        for (FriendData* p : randoms) r->addObject(p);
        Array* f = Array::create();
        for (FriendData* p : friends) f->addObject(p);
        game()->getFriendListData()->randomPlayerArray = r;
        game()->getFriendListData()->friendArray = f;
    }
    FriendListPopup* openList(PlayerCellType mode)
    {
        list = FriendListPopup::create(mode);
        open(list.get());
        return list.get();
    }
    // The cast is unchecked: it relies on the shown array holding FriendData objects and nothing
    // else.
    std::vector<int> shownIds() const
    {
        std::vector<int> ids;
        for (Ref* object : *list->getShownPlayers()) ids.push_back(static_cast<FriendData*>(object)->playerId);
        return ids;
    }
    RefPtr<FriendListPopup> list;
};

TEST(PartnerChoice, RandomsFirstThenTheFriendsWhoMayLend)
{
    ListWorld world;
    // Friend 12 drops out for its -1 points and friend 13 for being unavailable. The two randoms
    // plus friends 11 and 14 make the four rows expected below.
    world.setPlayers({player(1), player(2)},
                     {player(11), player(12, -1), player(13, 5, false), player(14)});
    FriendListPopup* list = world.openList(PlayerCellType_HelperChoice);
    std::vector<int> shown = world.shownIds();
    ASSERT_EQ(shown.size(), 4u);
    // Only the part after the two randoms is compared, so the order among the randoms themselves
    // is left open.
    EXPECT_EQ(std::vector<int>(shown.begin() + 2, shown.end()), (std::vector<int>{11, 14}));
    EXPECT_EQ(world.topTitle(), "選擇隊友");
    EXPECT_FALSE(list->getAddFriendItem()->isVisible());
    EXPECT_FALSE(list->getSocialItem()->isVisible());
}

TEST(PartnerChoice, ATouchStoresThePartnerAndQueuesTheConfirmation)
{
    ListWorld world;
    world.setPlayers({}, {player(11, 7)});
    FriendListPopup* list = world.openList(PlayerCellType_HelperChoice);
    TableView* table = list->getTable();
    // Calls the table's touch callback directly. With no randoms, row 0 is friend 11.
    list->tableCellTouched(table, list->tableCellAtIndex(table, 0));
    world.settle();
    // The partner's ID is kept in two places, the system data and the friend list data, and both
    // must agree after a touch; the points are checked in the system data.
    EXPECT_EQ(world.game()->getSystemData()->partnerPlayerId, 11);
    EXPECT_EQ(world.game()->getSystemData()->partnerFriendPoint, 7);
    EXPECT_EQ(world.game()->getFriendListData()->partnerPlayerId, 11);
    // Taking the confirmation out of the queue also empties it, which is what lets the zero length
    // at the end prove that the empty row queued nothing.
    EXPECT_NE(dynamic_cast<ConfirmBattlePopup*>(world.popups()->dequeuePopup()), nullptr);
    // An empty row does nothing.
    world.openList(PlayerCellType_HelperChoice);
    world.list->tableCellTouched(table, world.list->tableCellAtIndex(world.list->getTable(), 3));
    EXPECT_EQ(world.popups()->getQueueLength(), 0u);
}

TEST(FriendListRows, PlayersPlusOneButNeverFewerThanFillTheFrame)
{
    ListWorld world;
    world.setPlayers({}, {});
    FriendListPopup* list = world.openList(PlayerCellType_FriendList);
    EXPECT_EQ(list->getTable()->getViewSize().height, 296);
    // No players would give 0 + 1 = 1 row, which is too few for the 296-point frame, so the
    // minimum of 3 applies. Ten players give 10 + 1 = 11 further down.
    EXPECT_EQ(list->numberOfCellsInTableView(list->getTable()), 3u);
    world.setPlayers({}, {player(1), player(2), player(3), player(4), player(5), player(6), player(7), player(8),
                          player(9), player(10)});
    list = world.openList(PlayerCellType_FriendList);
    EXPECT_EQ(list->numberOfCellsInTableView(list->getTable()), 11u);
}

TEST(FriendListRows, TheSocialBannerShowsOnlyWithoutALinkedAccount)
{
    for (const char* networkId : {"0", "1000123456"}) {
        ListWorld world;
        world.game()->getPlayerData()->facebookId = String::create(networkId);
        FriendListPopup* list = world.openList(PlayerCellType_FriendList);
        // An ID counts as linked when it is longer than two characters: "0" has one and shows the
        // banner, the ten-digit one hides it.
        const bool linked = std::string(networkId).size() > 2;
        EXPECT_EQ(list->getSocialBanner()->isVisible(), !linked) << networkId;
        EXPECT_EQ(list->getSocialItem()->isVisible(), !linked) << networkId;
        EXPECT_EQ(world.topTitle(), "好友列表");
    }
}

TEST(FriendListRows, AFriendRemovedInTheCardLeavesTheList)
{
    ListWorld world;
    world.setPlayers({}, {player(11), player(12)});
    FriendListPopup* list = world.openList(PlayerCellType_FriendList);
    TableView* table = list->getTable();
    list->tableCellTouched(table, list->tableCellAtIndex(table, 0));
    world.settle();
    auto* card = dynamic_cast<PlayerInfoPopup*>(world.top());
    ASSERT_NE(card, nullptr);
    // The server client replaces the friend list from the removal's answer.
    Array* left = Array::create();
    left->addObject(player(12));
    // Put in place before the completion handler runs, so that the array the list goes back to
    // already lacks player 11.
    world.game()->getFriendListData()->friendArray = left;
    card->handleRemoveFriendCompleted(true, nullptr);
    world.settle();
    EXPECT_EQ(world.shownIds(), std::vector<int>{12});
}

TEST(FriendListRows, TheSearchsQueuedAnswerIsShownByTheList)
{
    ListWorld world;
    world.setPlayers({}, {});
    FriendListPopup* list = world.openList(PlayerCellType_FriendList);
    world.tapNode(list->getAddFriendItem());
    world.settle();
    auto* search = dynamic_cast<SearchFriendIDPopup*>(world.top());
    ASSERT_NE(search, nullptr);
    // Zero is refused by the search popup itself, so no server answer is needed to get a notice
    // queued.
    world.typeInto(search->getIdBox(), "0");
    world.tapNode(search->getSearchItem());
    world.settle();
    // Nothing here asks for the queued popup to be shown; with the list open, the notice has to
    // come up by itself once the search has closed.
    EXPECT_EQ(world.topBody(), "錯誤ID");
}

}  // namespace
