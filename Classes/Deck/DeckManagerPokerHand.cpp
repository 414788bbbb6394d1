// Scoring the six check lines of the board as three-card poker hands.
#include "Battle/Item.h"
#include "Battle/PlayerMain.h"
#include "Battle/Skill.h"
#include "Core/GameConstants.h"
#include "Core/GameManager.h"
#include "Core/ParamObject.h"
#include "Deck/DeckManager.h"
#include "Deck/LineHandTable.h"
#include "Deck/PokerHandRule.h"
#include "Tutorial/TutorialManager.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/String.h"

#include <array>
#include <typeinfo>
#include <vector>

using engine::Array;

namespace {
constexpr int kGameStateBattle = 2;

CardObject* cardIn(Array* array, unsigned int index)
{
    return static_cast<CardObject*>(array->objectAtIndex(index));
}

// Board cells hold cards or plain placeholders. Testing for the exact card
// type first spares the full dynamic cast on every cell of every scored board.
CardObject* asCard(engine::Ref* object)
{
    if (!object) return nullptr;
    if (&typeid(*object) == &typeid(CardObject)) return static_cast<CardObject*>(object);
    return dynamic_cast<CardObject*>(object);
}

// The object at a cell of a board of at least 3 x 3; the cell must exist.
engine::Ref* boardCell(const CC2DArray* board, int x, int y)
{
    return static_cast<const Array*>(board->data()[x])->data()[y];
}

bool isAtLeastThreeByThree(const CC2DArray* board)
{
    if (!board || board->columnCount < 3 || board->rowCount < 3 || board->count() < 3) return false;
    for (int x = 0; x < 3; ++x)
        if (static_cast<const Array*>(board->data()[x])->count() < 3) return false;
    return true;
}

PokerHand tutorialDowngrade(PokerHand hand, int checkpoint)
{
    if (checkpoint == TutorialState_Battle1Prepare) {
        if (hand == PokerHand_HealingPair || hand == PokerHand_ThreeOfAKind) return PokerHand_None;
        if (hand == PokerHand_StraightFlush) return PokerHand_Flush;
    } else if ((checkpoint == TutorialState_Battle2Prepare || checkpoint == TutorialState_Battle3Prepare) &&
               hand == PokerHand_StraightFlush) {
        return PokerHand_Flush;
    }
    return hand;
}

// What a line's hand depends on besides its cards, read once per board: the
// tutorial's downgrades as a table over the cards' hand, and whether locks count.
struct LineRules {
    bool locksCount;
    PokerHand hands[PokerHand_Count];
    int scores[PokerHand_Count];
};

LineRules currentLineRules()
{
    GameManager* gm = GameManager::sharedManager();
    LineRules rules{};
    rules.locksCount = gm->_curGameState == kGameStateBattle;
    const bool inTutorial = TutorialManager::isInTutorial();
    const int checkpoint = inTutorial ? TutorialManager::getCurrentCheckpoint() : 0;
    for (int hand = PokerHand_None; hand < PokerHand_Count; ++hand) {
        const PokerHand played = static_cast<PokerHand>(hand);
        rules.hands[hand] = inTutorial ? tutorialDowngrade(played, checkpoint) : played;
        rules.scores[hand] = rules.hands[hand] > PokerHand_None ? PokerHandPercents[rules.hands[hand]] : 0;
    }
    return rules;
}

// What a line's hand reads of one card, read once per board.
struct LineCard {
    CardObject* card;
    int key;  // its face in the line-hand table, or LineHandTable::kNoKey
    bool locked;  // its own cell is locked and locks count
};

// A cell without a card scores like an empty one.
constexpr LineCard kEmptyCell{nullptr, LineHandTable::kBlankKey, false};

LineCard lineCard(const DeckManager& deck, CardObject* card, const LineRules& rules)
{
    bool locked = false;
    if (rules.locksCount) {
        // The card's own cell, which for a hand card tried in a play is not the cell it is tried in.
        const int cell = card->getCardBoardIndex();
        locked = cell >= 0 && deck.getCardLockCount(cell) > 0;
    }
    return {card, LineHandTable::keyOfCard(card), locked};
}

// The hand of the cards alone, in any order.
inline PokerHand cardsHand(const LineCard& a, const LineCard& b, const LineCard& c)
{
    if ((a.key | b.key | c.key) >= 0) return LineHandTable::handOf(a.key, b.key, c.key);
    return PokerHandRule::handOfCards(a.card, b.card, c.card);
}

PokerHand handOfLine(const LineCard& a, const LineCard& b, const LineCard& c, const LineRules& rules)
{
    if (a.locked || b.locked || c.locked) return PokerHand_None;
    return rules.hands[cardsHand(a, b, c)];
}

int lineScore(const LineCard& a, const LineCard& b, const LineCard& c, const LineRules& rules)
{
    if (a.locked || b.locked || c.locked) return 0;
    return rules.scores[cardsHand(a, b, c)];
}

int lineScoreOfCells(const LineCard cells[9], int line, const LineRules& rules)
{
    return lineScore(cells[DeckManager::lineCell(line, 0)], cells[DeckManager::lineCell(line, 1)],
                     cells[DeckManager::lineCell(line, 2)], rules);
}

// The nine cells of the board, top row first; false, with a log line, when one holds no card.
bool readBoardCells(const DeckManager& deck, CC2DArray* board, const LineRules& rules, LineCard cells[9])
{
    const bool whole = isAtLeastThreeByThree(board);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            engine::Ref* cell = whole ? boardCell(board, x, y) : board ? board->objectAtCoor(x, y) : nullptr;
            CardObject* card = asCard(cell);
            if (!card) {
                engine::log("DeckManager::getComboScoreFromBoardArray: the board holds no card at cell %d", y * 3 + x);
                return false;
            }
            cells[y * 3 + x] = lineCard(deck, card, rules);
        }
    }
    return true;
}

// The debug prints of every scored line, when someone reads the log.
bool printsScoredLines()
{
    return DeckManager::debugPrints && engine::isLogListening();
}

int comboScoreOfCells(const DeckManager& deck, const LineCard cells[9], const LineRules& rules)
{
    int score = 0;
    const bool prints = printsScoredLines();
    for (int line = 0; line < 6; ++line) {
        if (prints) {
            deck.printDeck(Array::createWithObjects(cells[DeckManager::lineCell(line, 0)].card,
                                                    cells[DeckManager::lineCell(line, 1)].card,
                                                    cells[DeckManager::lineCell(line, 2)].card, nullptr));
        }
        score += lineScoreOfCells(cells, line, rules);
    }
    return score;
}

// The bottom-row column of a check line other than the bottom row itself.
int bottomColumnOf(int line)
{
    for (const auto& cell : DeckManager::kCheckLineCells[line])
        if (cell[1] == 2) return cell[0];
    return -1;
}

// For each hand card and bottom cell, the score of the lines other than the
// bottom row that the card closes there: with the upper rows fixed, each of
// those lines has just one bottom cell.
std::vector<std::array<int, 3>> scoreClosingLines(const std::vector<LineCard>& hand, LineCard cells[9],
                                                  const LineRules& rules)
{
    std::vector<std::array<int, 3>> closing(hand.size(), {0, 0, 0});
    for (size_t h = 0; h < hand.size(); ++h) {
        for (int x = 0; x < 3; ++x) cells[6 + x] = hand[h];
        for (int line = CheckLine_LeftColumn; line <= CheckLine_FallingDiagonal; ++line)
            closing[h][bottomColumnOf(line)] += lineScoreOfCells(cells, line, rules);
    }
    return closing;
}

// The healing hand a talent names through its special buff, or 0.
int talentHealingHand(Skill* talent)
{
    if (!talent || talent->getSkillGroup() != kTalentGroupSpecialBuff) return 0;
    ParamObject* buff = talent->getSkillSpecialBuff(SpecialBuffType_HealingHand);
    if (!buff || !buff->_flags[0]) return 0;
    return static_cast<int>(buff->_values[1]);
}
}  // namespace

PokerHand DeckManager::checkPokerHandForCardLineArray(Array* array)
{
    if (!array || array->count() < 3) {
        engine::log("DeckManager::checkPokerHandForCardLineArray: a line needs three cards");
        return PokerHand_None;
    }
    sortCard(array);
    const LineRules rules = currentLineRules();
    return handOfLine(lineCard(*this, cardIn(array, 0), rules), lineCard(*this, cardIn(array, 1), rules),
                      lineCard(*this, cardIn(array, 2), rules), rules);
}

void DeckManager::resetPokerHandResult()
{
    for (int i = 0; i < 6; ++i) boardState[kLineStateBase + i] = 0;
}

void DeckManager::updatePokerHandResult(Array* items)
{
    bool imprisoned[7] = {};
    if (items) {
        for (engine::Ref* object : *items) {
            Item* item = dynamic_cast<Item*>(object);
            if (item && item->itemImprisonedTurns > 0 && item->itemSelectedPos >= 0 && item->itemSelectedPos <= 5)
                imprisoned[item->itemSelectedPos + 1] = true;
        }
    }

    GameManager* gm = GameManager::sharedManager();
    const LineRules rules = currentLineRules();
    LineCard cells[9];
    for (int i = 0; i < 9; ++i) {
        CardObject* card = asCard(cardBoard->objectAtCoor(i % 3, i / 3));
        cells[i] = card ? lineCard(*this, card, rules) : kEmptyCell;
    }
    for (int i = 0; i < 6; ++i)
        boardState[i] = handOfLine(cells[lineCell(i, 0)], cells[lineCell(i, 1)], cells[lineCell(i, 2)], rules);
    gm->_pokerHandCount = 0;

    PlayerMain* hero = gm->getPlayer();
    int leaderHealing = hero ? talentHealingHand(hero->getPlayerTalentSkill()) : 0;
    int partnerHealing = hero ? talentHealingHand(hero->getPartnerTalentSkill()) : 0;

    for (int i = 0; i < 6; ++i) {
        int hand = boardState[i];
        if (hand < 1) continue;
        if (imprisoned[hand]) {
            boardState[kLineStateBase + i] = 3;
            continue;
        }
        bool healing = hand == PokerHand_HealingPair || hand == leaderHealing || hand == partnerHealing;
        boardState[kLineStateBase + i] = healing ? 2 : 1;
        ++gm->_pokerHandCount;
    }
}

bool DeckManager::isAttackReady(CheckLine line) const
{
    int state = getCheckLineState(line);
    return state >= 1 && state <= 3;
}

PokerHand DeckManager::getCheckLineHand(CheckLine line) const
{
    if (line < 0 || line > 5) return PokerHand_None;
    return static_cast<PokerHand>(boardState[line]);
}

int DeckManager::getCheckLineState(CheckLine line) const
{
    if (line < 0 || line > 5) return 0;
    return boardState[kLineStateBase + line];
}

int DeckManager::getComboScoreFromBoardArray(CC2DArray* board)
{
    const LineRules rules = currentLineRules();
    LineCard cells[9];
    if (!readBoardCells(*this, board, rules, cells)) return 0;
    return comboScoreOfCells(*this, cells, rules);
}

void DeckManager::copyUpperRows(CC2DArray* trial) const
{
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) trial->replaceObjectAtCoor(x, y, cardAt(x, y), true);
}

Array* DeckManager::getBestPokerHand()
{
    unsigned int count = playerHandArray->count();
    if (count < 3) return nullptr;
    static const int kOrders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    const LineRules rules = currentLineRules();
    // The trial board: the real upper rows, the tried play in the bottom row.
    LineCard cells[9];
    for (int i = 0; i < 6; ++i) cells[i] = lineCard(*this, cardAt(i % 3, i / 3), rules);
    std::vector<LineCard> hand(count);
    for (unsigned int i = 0; i < count; ++i) hand[i] = lineCard(*this, cardIn(playerHandArray, i), rules);
    // A play scores its bottom row plus what each of its cards closes in its cell.
    const std::vector<std::array<int, 3>> closing = scoreClosingLines(hand, cells, rules);

    int bestScore = -1;
    std::vector<std::array<unsigned int, 3>> best;
    for (unsigned int i = 0; i < count; ++i) {
        for (unsigned int j = i + 1; j < count; ++j) {
            for (unsigned int k = j + 1; k < count; ++k) {
                const unsigned int combo[3] = {i, j, k};
                // The bottom row's hand is the same in every order of its cards.
                const int bottomRow = lineScore(hand[i], hand[j], hand[k], rules);
                for (const auto& order : kOrders) {
                    const std::array<unsigned int, 3> play = {combo[order[0]], combo[order[1]], combo[order[2]]};
                    int score = 0;
                    if (printsScoredLines()) {
                        for (int x = 0; x < 3; ++x) cells[6 + x] = hand[play[x]];
                        score = comboScoreOfCells(*this, cells, rules);
                    } else {
                        score = bottomRow + closing[play[0]][0] + closing[play[1]][1] + closing[play[2]][2];
                    }
                    if (score > bestScore) {
                        bestScore = score;
                        best.clear();
                    }
                    if (score == bestScore) best.push_back(play);
                }
            }
        }
    }
    const auto& chosen = best[engine::arc4random() % best.size()];
    Array* answer = Array::createWithCapacity(3);
    for (unsigned int index : chosen) answer->addObject(hand[index].card);
    return answer;
}

Array* DeckManager::checkComboForBottomCard()
{
    CC2DArray* trial = CC2DArray::create2DArray(3, 3);
    copyUpperRows(trial);
    for (int x = 0; x < 3; ++x) trial->replaceObjectAtCoor(x, 2, CardObject::blankCard(), true);
    for (engine::Ref* object : *playerHandArray) {
        CardObject* card = static_cast<CardObject*>(object);
        if (card->isCardBoardPosBotLeft()) trial->replaceObjectAtCoor(0, 2, card, true);
        if (card->isCardBoardPosBotMiddle()) trial->replaceObjectAtCoor(1, 2, card, true);
        if (card->isCardBoardPosBotRight()) trial->replaceObjectAtCoor(2, 2, card, true);
    }
    Array* lines = Array::create();
    for (int i = 0; i < 6; ++i) {
        if (checkPokerHandForCardLineArray(getCheckLineArray(trial, static_cast<CheckLine>(i))) != PokerHand_None)
            lines->addObject(engine::String::createWithFormat("%d", i));
    }
    return lines;
}

void DeckManager::printPokerHand(PokerHand hand) const
{
    static const char* kNames[6] = {"PokerHand_None",  "PokerHand_HealingPair",   "PokerHand_Straight",
                                    "PokerHand_Flush", "PokerHand_ThreeOfAKind", "PokerHand_StraightFlush"};
    if (hand < 0 || hand > 5) return;
    engine::log("Hand: %s", kNames[hand]);
}

void DeckManager::printPokerHandResult() const
{
    for (int i = 0; i < 6; ++i) printPokerHand(static_cast<PokerHand>(boardState[i]));
}

int DeckManager::checkCheckLineHealingForCardLineArray(Array* array) const
{
    if (!array) return 0;
    for (engine::Ref* object : *array)
        if (static_cast<CardObject*>(object)->isPotionCard()) return 2;
    return 0;
}

int DeckManager::getCheckLineAttributeType(Array* array, CheckLine line) const
{
    (void)array;
    PlayerMain* hero = GameManager::sharedManager()->getPlayer();
    PokerHand hand = getCheckLineHand(line);
    if (!hero || hand < 1) return 0;
    return hero->getAttributeTypeFromItem(hand);
}

Array* DeckManager::getRandomPokerHandFromColumn(Player* player)
{
    (void)player;
    Array* cards = Array::createWithCapacity(3);
    int pickedRow[3];
    for (int x = 0; x < 3; ++x) {
        int rows[3], n = 0;
        for (int y = 0; y < 3; ++y)
            if (!isCardLocked(y * 3 + x)) rows[n++] = y;
        // A fully locked column offers no card.
        pickedRow[x] = n > 0 ? rows[engine::arc4random() % n] : -1;
    }
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            if (pickedRow[x] == y) cards->addObject(cardAt(x, y));
    return cards;
}
