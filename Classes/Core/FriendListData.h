#pragma once
#include "base/Array.h"
#include "base/Ref.h"
#include "base/RefPtr.h"

// The player's friends, the random players offered as partners and the
// partner chosen for the next battle (-1 none).
class FriendListData : public engine::Ref {
public:
    static FriendListData* data();

    engine::RefPtr<engine::Array> friendArray;
    engine::RefPtr<engine::Array> randomPlayerArray;
    int partnerPlayerId = -1;
};
