// A battle played again from the pair it printed (its pile and its seed):
// the same touches give the same battle, whatever the random source did
// before it, and a text that is no pair changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleScreenWorld.h"
#include "Deck/DeckManager.h"
#include "InGame/BattleReplay.h"
#include "Tools/ServerManager.h"
#include "base/Log.h"
#include "base/Random.h"

namespace {

class BattleReplayTest : public BattleScreenWorld {
protected:
    // What the player sees at the start of each of their turns, for up to
    // `rounds` turns, each played with the best play (the auto-send).
    std::vector<std::string> playRounds(int rounds)
    {
        std::vector<std::string> seen;
        while (static_cast<int>(seen.size()) < rounds && game()->_gameResult == GameResult_None) {
            if (!runUntilPlayersSend()) break;
            seen.push_back(snapshot());
            battle->autoSendCard(nullptr);
            runLoopFrames(2);
        }
        return seen;
    }
    bool runUntilPlayersSend()
    {
        for (int tries = 0; tries < 40; ++tries) {
            if (!runUntilStep(GameLoopState_SendCard, 20)) return false;
            if (game()->isPlayerActive()) return true;
            runLoopFrames(1);
        }
        return false;
    }
    std::string snapshot() const
    {
        DeckManager* deck = DeckManager::sharedManager();
        std::string text = "hand";
        for (engine::Ref* object : *deck->getDeckArry(CardBelongTo_PlayerHand))
            text += " " + static_cast<CardObject*>(object)->getCardString();
        text += " | board";
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                CardObject* card = deck->cardAt(x, y);
                text += " " + (card && !card->isNullCard() ? card->getCardString() : std::string("__"));
            }
        return text + " | hero " + std::to_string(hero->getCurHP()) + " devil " + std::to_string(devil->getCurHP()) +
               "/" + std::to_string(devil->getMaxHP());
    }
    static std::string printedPair(const engine::LogCapture& log)
    {
        std::string printed;
        for (const std::string& line : log.lines())
            if (line.rfind("battle replay: ", 0) == 0) printed = line;
        return printed;
    }
};

TEST_F(BattleReplayTest, APrintedPairPlaysTheSameBattleAgain)
{
    engine::LogCapture log;
    startBattle();
    const std::vector<std::string> first = playRounds(4);
    ASSERT_GE(first.size(), 3u);
    // The finished battle prints its pair with its result.
    log.clear();
    game()->_gameResult = GameResult_GiveUp;
    ServerManager::sharedManager()->inGame_submitBattleResult();
    const std::string printed = printedPair(log);
    ASSERT_EQ(printed, "battle replay: " + BattleReplay::current().text());

    leaveBattle();
    engine::Random::seed(999);  // whatever the source did before the battle
    ASSERT_TRUE(BattleReplay::playNextBattleAs(printed));
    startBattle();
    EXPECT_EQ(playRounds(4), first);
    EXPECT_EQ("battle replay: " + BattleReplay::current().text(), printed);

    // Without the pair the same source deals another battle.
    leaveBattle();
    engine::Random::seed(999);
    startBattle();
    const std::vector<std::string> other = playRounds(1);
    ASSERT_FALSE(other.empty());
    EXPECT_NE(other[0], first[0]);
}

TEST_F(BattleReplayTest, OnlyAPairWithAPileOfKnownCardsIsPlayed)
{
    struct Case {
        const char* what;
        const char* text;
        bool taken;   // playNextBattleAs keeps it
        bool dealt;   // the battle deals that pile
    };
    const Case cases[] = {
        {"a pile of known cards", "battle replay: deck K♠ Q♠ J♠ 10♠ 9♠ 8♠ 7♠ 6♠ 5♠ 4♠ 3♠ 2♠ A♠ seed 42", true, true},
        {"a card named twice", "deck K♠ K♠ Q♠ J♠ 10♠ 9♠ 8♠ 7♠ 6♠ 5♠ 4♠ 3♠ 2♠ seed 42", true, false},
        {"no such card", "deck K♠ 1♠ Q♠ seed 42", true, false},
        {"no seed", "deck K♠ Q♠ J♠", false, false},
        {"a seed past 32 bits", "deck K♠ Q♠ J♠ seed 4294967296", false, false},
        {"no pile", "deck  seed 42", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        leaveBattle();
        EXPECT_EQ(BattleReplay::playNextBattleAs(c.text), c.taken);
        engine::LogCapture log;
        startBattle();
        // The six board cells and the seven-card hand come off the top of the pile.
        const std::string dealt = "K♠ Q♠ J♠ 10♠ 9♠ 8♠";
        std::string board;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) board += (board.empty() ? "" : " ") + DeckManager::sharedManager()->cardAt(x, y)->getCardString();
        EXPECT_EQ(board == dealt, c.dealt) << board;
        EXPECT_EQ(BattleReplay::current().seed == 42, c.dealt);
        EXPECT_EQ(log.containsSubstring("the deck is shuffled"), c.taken && !c.dealt);
    }
}

}  // namespace
