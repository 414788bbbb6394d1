#pragma once
// The screens around a battle on the test clock: the sample battle world
// (profile, level 9, requests kept as "actionKey body") with a battle layer
// built as the flow builds it, canned answers handed to the server client's
// completions as its dispatcher would, and a few readers of what the player
// sees and hears.
#include <string>
#include <vector>

#include "BattleScreenWorld.h"
#include "InGame/GameEndLayer.h"
#include "Tools/Popup/RQPopup.h"
#include "base/Log.h"
#include "labels/LabelBMFont.h"
#include "labels/LabelTTF.h"

class ResultWorld : public BattleScreenWorld {
protected:
    void SetUp() override;
    void TearDown() override;

    // The answer of the request that was sent last, handed to its completion.
    void answer(const std::string& actionKey, const std::string& resBody);

    // A won battle's result answer, before and after values and rewards.
    struct Win {
        int levelBefore = 10, expBefore = 0;
        int levelAfter = 10, expAfter = 0;
        int earnedGold = 120;
        bool firstClear = false;
        bool firstAllClear = false;
        std::string firstClearReward = "null";  // a reward object or null
        std::string allClearReward = "null";
    };
    // Sends the win's result and answers it: the end screen opens with setWin.
    void winWith(const Win& win);
    // Cards the battle's devils dropped, waiting for the end screen.
    void dropCards(const std::vector<Item*>& cards);

    GameEndLayer* endScreen() const;
    RQPopup* topPopup() const;
    // Frames of the screen (the battle loop runs too, frozen by the result).
    void wait(float seconds) { runLoop(seconds); }
    void tap(float x, float y);
    static std::string text(engine::Node* label);
    // An active battle booster of that type for a level or dungeon key.
    static void addBooster(const char* levelKey, int type);

    engine::LogCapture logs{true};
};

// Replaces texts of a general-data dictionary for one test and puts them back after.
class ScopedEntries {
public:
    ScopedEntries(engine::Dictionary* dict, std::vector<std::pair<std::string, std::string>> entries);
    ~ScopedEntries();

private:
    engine::RefPtr<engine::Dictionary> _dict;
    std::vector<std::pair<std::string, engine::RefPtr<engine::Ref>>> _saved;
};
