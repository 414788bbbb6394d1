#pragma once
#include "Core/CCDate.h"
#include "base/Ref.h"

// A friend's last login and whether the friend can be chosen as partner.
class FriendBattleState : public engine::Ref {
public:
    static FriendBattleState* create(const CCDate& date, bool available);
    CCDate getLoginTime() const { return loginTime; }
    bool getAvailble() const { return availble; }

    CCDate loginTime{0};
    bool availble = false;
};
