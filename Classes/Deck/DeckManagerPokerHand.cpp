// Scoring the six check lines of the board as three-card poker hands.
#include "Battle/Item.h"
#include "Battle/PlayerMain.h"
#include "Battle/Skill.h"
#include "Core/GameConstants.h"
#include "Core/GameManager.h"
#include "Core/ParamObject.h"
#include "Deck/DeckManager.h"
#include "Tutorial/TutorialManager.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/String.h"

#include <algorithm>
#include <array>
#include <vector>

using engine::Array;

namespace {
constexpr int kGameStateBattle = 2;

CardObject* cardIn(Array* array, unsigned int index)
{
    return static_cast<CardObject*>(array->objectAtIndex(index));
}

bool isStraight(const CardObject* a, const CardObject* b, const CardObject* c)
{
    int na = a->cardNum, nb = b->cardNum, nc = c->cardNum;
    bool bJoker = b->isJokerCard(), cJoker = c->isJokerCard();
    if ((na + 1 == nb || bJoker) && (nb + 1 == nc || cJoker)) return true;
    if (na + 2 == nb && cJoker) return true;
    if (na == CardNum_Q && nb == CardNum_K && nc == CardNum_A) return true;
    if ((na == CardNum_Q || na == CardNum_K) && nb == CardNum_A && cJoker) return true;
    if (na == CardNum_2 && nb == CardNum_3 && nc == CardNum_A) return true;
    if ((na == CardNum_2 || na == CardNum_3) && nb == CardNum_A && cJoker) return true;
    return false;
}

bool isFlush(const CardObject* a, const CardObject* b, const CardObject* c)
{
    return (a->cardSuit == b->cardSuit || b->isJokerCard()) && (b->cardSuit == c->cardSuit || c->isJokerCard());
}

bool isThreeOfAKind(const CardObject* a, const CardObject* b, const CardObject* c)
{
    return (a->cardNum == b->cardNum || b->isJokerCard()) && (b->cardNum == c->cardNum || c->isJokerCard()) &&
           (a->cardNum == c->cardNum || c->isJokerCard());
}

bool isPair(const CardObject* a, const CardObject* b, const CardObject* c)
{
    return a->cardNum == b->cardNum || b->cardNum == c->cardNum || a->cardNum == c->cardNum || a->isJokerCard() ||
           b->isJokerCard() || c->isJokerCard();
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
    return evaluateSortedLine(cardIn(array, 0), cardIn(array, 1), cardIn(array, 2));
}

PokerHand DeckManager::evaluateLine(CardObject* first, CardObject* second, CardObject* third) const
{
    CardObject* line[3] = {first, second, third};
    // The same bubble sort as sortCard, on three pointers.
    for (int i = 2; i >= 1; --i)
        for (int j = 0; j < i; ++j)
            if (isCardBiggerThan(line[j], line[j + 1])) std::swap(line[j], line[j + 1]);
    return evaluateSortedLine(line[0], line[1], line[2]);
}

PokerHand DeckManager::evaluateSortedLine(const CardObject* a, const CardObject* b, const CardObject* c) const
{
    const CardObject* line[3] = {a, b, c};
    for (const CardObject* card : line)
        if (card->isNullCard() || card->isBlankCard()) return PokerHand_None;
    if (GameManager::sharedManager()->_curGameState == kGameStateBattle) {
        for (const CardObject* card : line) {
            int cell = card->getCardBoardIndex();
            if (cell >= 0 && getCardLockCount(cell) > 0) return PokerHand_None;
        }
    }

    int hand = PokerHand_None;
    bool straight = false, flush = false;
    if (isPair(a, b, c) && hand <= 0) hand = PokerHand_HealingPair;
    if (isStraight(a, b, c) && hand <= 1) {
        hand = PokerHand_Straight;
        straight = true;
    }
    if (isFlush(a, b, c) && hand <= 2) {
        hand = PokerHand_Flush;
        flush = true;
    }
    if (straight && flush && hand <= 4) hand = PokerHand_StraightFlush;
    if (isThreeOfAKind(a, b, c) && hand <= 3) hand = PokerHand_ThreeOfAKind;
    return tutorialDowngrade(static_cast<PokerHand>(hand));
}

PokerHand DeckManager::tutorialDowngrade(PokerHand hand) const
{
    if (!TutorialManager::isInTutorial()) return hand;
    int checkpoint = GameManager::sharedManager()->getTutorialStartState();
    if (checkpoint == TutorialState_Battle1Prepare) {
        if (hand == PokerHand_HealingPair || hand == PokerHand_ThreeOfAKind) return PokerHand_None;
        if (hand == PokerHand_StraightFlush) return PokerHand_Flush;
    } else if ((checkpoint == TutorialState_Battle2Prepare || checkpoint == TutorialState_Battle3Prepare) &&
               hand == PokerHand_StraightFlush) {
        return PokerHand_Flush;
    }
    return hand;
}

void DeckManager::resetPokerHandResult()
{
    for (int i = 0; i < 6; ++i) boardState[kLineStateBase + i] = 0;
}

void DeckManager::updatePokerHandResult(Array* items)
{
    Array* lines[6];
    for (int i = 0; i < 6; ++i) lines[i] = getCheckLineArrayForCardBoard(static_cast<CheckLine>(i));

    bool imprisoned[7] = {};
    if (items) {
        for (engine::Ref* object : *items) {
            Item* item = dynamic_cast<Item*>(object);
            if (item && item->itemImprisonedTurns > 0 && item->itemSelectedPos >= 0 && item->itemSelectedPos <= 5)
                imprisoned[item->itemSelectedPos + 1] = true;
        }
    }

    GameManager* gm = GameManager::sharedManager();
    for (int i = 0; i < 6; ++i) boardState[i] = checkPokerHandForCardLineArray(lines[i]);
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
    CardObject* cells[9];
    for (int i = 0; i < 9; ++i) {
        cells[i] = board ? dynamic_cast<CardObject*>(board->objectAtCoor(i % 3, i / 3)) : nullptr;
        if (!cells[i]) {
            engine::log("DeckManager::getComboScoreFromBoardArray: the board holds no card at cell %d", i);
            return 0;
        }
    }
    return comboScoreOfCells(cells);
}

int DeckManager::comboScoreOfCells(CardObject* const cells[9])
{
    int score = 0;
    for (const auto& line : kCheckLineCells) {
        CardObject* a = cells[line[0][1] * 3 + line[0][0]];
        CardObject* b = cells[line[1][1] * 3 + line[1][0]];
        CardObject* c = cells[line[2][1] * 3 + line[2][0]];
        if (debugPrints) printDeck(Array::createWithObjects(a, b, c, nullptr));
        PokerHand hand = evaluateLine(a, b, c);
        if (hand > PokerHand_None) score += PokerHandPercents[hand];
    }
    return score;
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
    // The trial board: the real upper rows, the tried play in the bottom row.
    CardObject* cells[9];
    for (int i = 0; i < 6; ++i) cells[i] = cardAt(i % 3, i / 3);

    int bestScore = -1;
    std::vector<std::array<CardObject*, 3>> best;
    for (unsigned int i = 0; i < count; ++i) {
        for (unsigned int j = i + 1; j < count; ++j) {
            for (unsigned int k = j + 1; k < count; ++k) {
                CardObject* combo[3] = {cardIn(playerHandArray, i), cardIn(playerHandArray, j),
                                        cardIn(playerHandArray, k)};
                for (const auto& order : kOrders) {
                    std::array<CardObject*, 3> play = {combo[order[0]], combo[order[1]], combo[order[2]]};
                    for (int x = 0; x < 3; ++x) cells[6 + x] = play[x];
                    int score = comboScoreOfCells(cells);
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
    for (CardObject* card : chosen) answer->addObject(card);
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
