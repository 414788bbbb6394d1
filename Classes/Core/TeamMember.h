#pragma once
#include "Core/CCDate.h"
#include "Core/FriendData.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/String.h"

// A member of the dungeon record's team; only the record store makes them.
class TeamMember : public engine::Ref {
public:
    static TeamMember* create();

    int memberId = -1;
    engine::RefPtr<engine::String> memberName;
    int memberValue = -1;
    CCDate memberDate{0};
    engine::RefPtr<FriendData> memberFriend;
};
