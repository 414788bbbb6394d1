#pragma once
#include <string>

#include "base/Array.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/String.h"

// A reward the player received outside a battle: gold, gems, friend points
// and two card lists, with a line of text ("你得到了" unless the creator gives
// another). The bundle owns its lists and text; it has been granted already
// when it is shown.
class RewardItemObject : public engine::Ref {
public:
    // An empty bundle; auto-released.
    static RewardItemObject* create();
    // Either list may be null (then it stays empty); auto-released.
    static RewardItemObject* create(int gold, int gems, int friendPoints, engine::Array* devilCards,
                                    engine::Array* elementCards);

    virtual int getObjectCount() const { return _objectCount; }
    virtual void setObjectCount(int count) { _objectCount = count; }
    virtual int getGold() const { return _gold; }
    virtual void setGold(int gold) { _gold = gold; }
    virtual int getGem() const { return _gem; }
    virtual void setGem(int gem) { _gem = gem; }
    virtual int getFriendPoint() const { return _friendPoint; }
    virtual void setFriendPoint(int points) { _friendPoint = points; }
    virtual engine::Array* getDevilCardArray() const { return _devilCards.get(); }
    virtual engine::Array* getElementCardArray() const { return _elementCards.get(); }
    virtual engine::String* getRewardText() const { return _rewardText.get(); }
    virtual void setRewardText(engine::String* text) { _rewardText = text; }

private:
    RewardItemObject();

    int _objectCount = 0;
    int _gold = 0;
    int _gem = 0;
    int _friendPoint = 0;
    engine::RefPtr<engine::Array> _devilCards;
    engine::RefPtr<engine::Array> _elementCards;
    engine::RefPtr<engine::String> _rewardText;
};
