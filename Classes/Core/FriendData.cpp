/*
 * Builds friend records whose object fields are all filled, so the getters of a new record return
 * objects and not null. The two dummies start from such a record and overwrite parts of it.
 */
#include "Core/FriendData.h"

FriendData* FriendData::data()
{
    auto* friendData = new FriendData();
    friendData->autorelease();
    // Date 0 is the epoch, not the current time, and the flag starts as not available.
    friendData->lastseen = FriendBattleState::create(CCDate(0), false);
    friendData->friendFbid = engine::String::create("0");
    friendData->friendName = engine::String::create("0");
    friendData->friendTitle = engine::String::create("0");
    friendData->friendQuote = engine::String::create("0");
    return friendData;
}

namespace {

// Fields not set here, such as lastseen and the friend points, keep the defaults from data().
FriendData* dummy(int id, const char* name, const char* fbid, int level, int devil, int progress)
{
    FriendData* friendData = FriendData::data();
    friendData->playerId = id;
    friendData->setFriendName(engine::String::create(name));
    friendData->setFriendFbid(engine::String::create(fbid));
    friendData->setFriendTitle(engine::String::create("NPC"));
    friendData->setFriendQuote(engine::String::create("Dummy : Hello World"));
    friendData->playerLevel = level;
    friendData->selectedHeroCard = 3;
    friendData->selectedHeroCardLevel = 1;
    friendData->masterDevilId = devil;
    friendData->masterDevilLevel = 1;
    friendData->playerProgress = progress;
    return friendData;
}

}  // namespace

FriendData* FriendData::dummy1() { return dummy(1, "Dummy 1", "100000000000001", 12, -1, 3); }
FriendData* FriendData::dummy2() { return dummy(2, "Dummy 2", "0", 33, 1, 8); }
