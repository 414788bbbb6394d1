#pragma once
#include <string>
#include <vector>

class GameManager;

// Checks the general data a GameManager holds against what the game reads:
// every key exists with the right kind (dictionary, list, text, number, one
// of a name table), every id one list names exists in the list it points to
// (devils, skills, element cards, reward sets, levels), and every message key
// has a text. Each problem is one line "<file>: <key path>: <what is wrong>".
class GeneralDataCheck {
public:
    static std::vector<std::string> check(const GameManager& game);
};
