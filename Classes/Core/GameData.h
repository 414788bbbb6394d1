#pragma once
#include "base/Array.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/String.h"

// The progress record: currencies, backpack rows, progress, tutorial
// checkpoint, login counters and the keys of the cards ever obtained.
class GameData : public engine::Ref {
public:
    // Constructor defaults plus an empty dungeon key and two empty lists.
    static GameData* data();

    virtual engine::String* getCurDungeonKey() const { return curDungeonKey.get(); }
    virtual void setCurDungeonKey(engine::String* key) { curDungeonKey = key; }
    virtual engine::Array* getPlayerUnlockedItemArry() const { return playerUnlockedItemArry.get(); }
    virtual void setPlayerUnlockedItemArry(engine::Array* keys) { playerUnlockedItemArry = keys; }
    virtual engine::Array* getPlayerItemShowArray() const { return playerItemShowArray.get(); }
    virtual void setPlayerItemShowArray(engine::Array* keys) { playerItemShowArray = keys; }

    int nextItemUniqueId = 1;
    int gold = 0;
    int magicGem = 0;
    int backpackSize = 4;
    int playerProgress = 1;
    int tutorialStartState = 1;
    int battleId = 0;
    int friendPoint = 0;
    int friendPointBuffA = 0;
    int friendPointBuffB = 0;
    int friendPointBuffC = 0;
    int loginRowGoldReward = 0;
    int loginRowFriendPointReward = 0;
    int loginRowGemReward = 0;
    int curLoginRow = 0;
    int totalLoginDays = 0;
    engine::RefPtr<engine::String> curDungeonKey;
    engine::RefPtr<engine::Array> playerUnlockedItemArry;
    engine::RefPtr<engine::Array> playerItemShowArray;
};
