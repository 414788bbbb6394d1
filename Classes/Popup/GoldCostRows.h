#pragma once
#include <string>

class MZMenuItem;
namespace engine {
class LabelTTF;
class Node;
}  // namespace engine

// The cost rows of the gold confirmations: the caption with the cost, then
// "你現在有" with the player's gold, both figures right-aligned at x 60.
// Answers the gold figure.
engine::LabelTTF* addGoldCostRows(engine::Node* popup, const std::string& costCaption, int cost);

// The confirmation's two 19-point black lines: what the action costs, above
// the cost rows at y 80, and the question below them at y -50.
void addGoldConfirmationLines(engine::Node* popup, const std::string& costLine, const std::string& question);

// The gold falls short (or the card is not ready): the figure flashes red
// and back, a second each way, for as long as the popup shows, and the OK
// button is greyed and off.
void refuseForShortGold(engine::LabelTTF* goldFigure, MZMenuItem* ok);
