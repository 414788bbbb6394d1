#pragma once
#include "Popup/LoginChainStep.h"

namespace engine {
class Node;
}

// The daily login bonus of the login chain: the login streak, the total
// login days and what this login granted. Closing it queues the friend
// points earned since the last login.
class LoginRewardPopup : public LoginChainStep {
public:
    static constexpr int IDENTITY = 42;
    static LoginRewardPopup* create();

    void load() override;
    void closeItemPressed() override;

    int getCurLoginRow() const { return _curLoginRow; }
    int getTotalLoginDays() const { return _totalLoginDays; }
    int getGemReward() const { return _gemReward; }
    int getGoldReward() const { return _goldReward; }
    int getFriendPointReward() const { return _friendPointReward; }
    engine::Node* getStreakGroup() const { return _streakGroup; }
    engine::Node* getTotalGroup() const { return _totalGroup; }
    // The row of bonus amounts, or null when this login granted nothing.
    engine::Node* getBonusRow() const { return _bonusRow; }

private:
    void copyLoginValues();
    void addStreakGroup();
    void addTotalGroup();
    void addBonusRow();

    int _curLoginRow = 0;
    int _totalLoginDays = 0;
    int _gemReward = 0;
    int _goldReward = 0;
    int _friendPointReward = 0;
    engine::Node* _streakGroup = nullptr;  // not owned: a child of this popup
    engine::Node* _totalGroup = nullptr;   // not owned: a child of this popup
    engine::Node* _bonusRow = nullptr;     // not owned: a child of this popup
};
