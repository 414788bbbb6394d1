/*
 * Carries what the partner screens need about one player: identity texts, levels, the chosen hero
 * card and master devil, friend points and the last login. The numbers have defaults here, but the
 * object fields are filled only by data() or the setters.
 */
#pragma once
#include "Core/FriendBattleState.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/String.h"

// A friend or a random player offered as battle partner.
class FriendData : public engine::Ref {
public:
    // Preferred over plain construction, which would leave the texts and lastseen unset.
    static FriendData* data();
    // Two fixed friends for trying the screens out; nothing in the game makes them.
    static FriendData* dummy1();
    static FriendData* dummy2();

    virtual FriendBattleState* getLastseen() const { return lastseen.get(); }
    // Replaces the whole state object; the RefPtr keeps the new one alive while the record holds
    // it.
    virtual void setLastseen(FriendBattleState* state) { lastseen = state; }
    virtual engine::String* getFriendFbid() const { return friendFbid.get(); }
    virtual void setFriendFbid(engine::String* id) { friendFbid = id; }
    virtual engine::String* getFriendName() const { return friendName.get(); }
    virtual void setFriendName(engine::String* name) { friendName = name; }
    virtual engine::String* getFriendTitle() const { return friendTitle.get(); }
    virtual void setFriendTitle(engine::String* title) { friendTitle = title; }
    virtual engine::String* getFriendQuote() const { return friendQuote.get(); }
    virtual void setFriendQuote(engine::String* quote) { friendQuote = quote; }

    int playerId = 0;
    int playerLevel = 0;
    // Starts at 1, while the other numbers start at 0.
    int selectedHeroCard = 1;
    int selectedHeroCardLevel = 0;
    int masterDevilId = 0;
    int masterDevilLevel = 0;
    int playerProgress = 0;
    // Points and special flag form a pair, one for today and one for the next day.
    int todayFriendPoint = 0;
    bool isTodaySpecial = false;
    int nextdayFriendPoint = 0;
    bool isNextdaySpecial = false;
    engine::RefPtr<FriendBattleState> lastseen;
    engine::RefPtr<engine::String> friendFbid;
    engine::RefPtr<engine::String> friendName;
    engine::RefPtr<engine::String> friendTitle;
    engine::RefPtr<engine::String> friendQuote;
};
