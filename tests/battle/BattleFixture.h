#pragma once
// A small world for battle-model tests: cards written as "7♣", "10♥", "Jo",
// "__" (a blank filler), a board laid out row by row, a hand, and a scripted
// random sequence.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "Deck/CardObject.h"
#include "Deck/DeckManager.h"

CardObject* makeCard(const std::string& text);
engine::Array* makeCards(std::initializer_list<const char*> texts);
std::string cardsText(engine::Array* cards);

class BattleFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    DeckManager* deck() { return DeckManager::sharedManager(); }
    // Nine cells, top row first, each row left to right; "__" leaves a blank filler.
    void layBoard(std::initializer_list<const char*> cells);
    // Cards appended to the player's hand (not on the board).
    void giveHand(std::initializer_list<const char*> cards);
    // The next values arc4random answers.
    void scriptRandom(std::vector<uint32_t> values);
    // The board card at a cell as text ("__" for a filler).
    std::string cellText(int x, int y);
    void enterBattleState(bool battle);
    void setTutorialCheckpoint(int checkpoint);
};
