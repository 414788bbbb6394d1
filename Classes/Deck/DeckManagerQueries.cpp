// Questions about the cards of a battle, the random pickers the skills use,
// and the debug prints.
#include <algorithm>
#include <string>

#include "Battle/Player.h"
#include "Battle/Skill.h"
#include "Battle/SkillManager.h"
#include "Core/GameManager.h"
#include "Core/ParamObject.h"
#include "Deck/CardSprite.h"
#include "Deck/DeckManager.h"
#include "base/Log.h"
#include "base/Random.h"

using engine::Array;
using engine::Vec2;

namespace {
// The cast is unchecked, so the array must hold CardObjects and index must be below its count.
// Callers test for an empty list first.
CardObject* cardIn(Array* array, unsigned int index)
{
    return static_cast<CardObject*>(array->objectAtIndex(index));
}

// Filter record positions.
enum FilterFlag {
    // The values index ParamObject::_flags, so the order is fixed by whoever fills the record. The
    // record's numbers travel beside them in _values: 0 is the attribute, 2 the column and 3 the
    // row.
    AllowJoker = 0,
    AllowDevil = 1,
    AllowBlank = 2,
    AllowPoison = 3,
    AllowBomb = 4,
    AllowTrap = 5,
    ExcludePlain = 6,
    OnlyRowNotColumn = 7,
    OnlyColumnNotRow = 8,
    AddBottomRowPlain = 9,
};

bool passesAttribute(const CardObject* card, const ParamObject* filter)
{
    // Attribute 0 stands for no restriction. Any other value must equal the card's own attribute
    // type exactly.
    int attribute = static_cast<int>(filter->_values[0]);
    return attribute == 0 || card->getAttributeType() == attribute;
}

// The kind tests shared by both pickers.
bool passesKind(const CardObject* card, const ParamObject* filter)
{
    // The tests are independent, so a card of two kinds needs both permissions: one that is both
    // devil and bomb passes only with AllowDevil and AllowBomb set. A pending special card is
    // refused whatever the flags say.
    const bool* f = filter->_flags;
    if (card->isSpecialPending) return false;
    if (f[ExcludePlain] && card->isNormalCardWithNoEffect()) return false;
    if (card->isJokerCard() && !f[AllowJoker]) return false;
    if (card->isDevilCard() && !f[AllowDevil]) return false;
    if (card->isBlankCard() && !f[AllowBlank]) return false;
    if (card->isPoisonCard() && !f[AllowPoison]) return false;
    if (card->isBombCard() && !f[AllowBomb]) return false;
    if (card->isTrapCard() && !f[AllowTrap]) return false;
    return true;
}
}  // namespace

// Neither pointer is tested, so both must be non-null. The pickers make sure of that by creating a
// default record when they are given none.
bool DeckManager::passesFilter(const CardObject* card, ParamObject* filter) const
{
    return passesAttribute(card, filter) && passesKind(card, filter);
}

// Draws without replacement and uses up the candidates list, so pass a list that nobody else
// needs. Asking for 5 from 3 candidates returns all 3 in random order; a zero or negative count
// returns an empty array.
Array* DeckManager::pickRandomCards(Array* candidates, int count)
{
    Array* picked = Array::create();
    while (candidates->count() > 0 && static_cast<int>(picked->count()) < count) {
        // The loop condition keeps the list non-empty here, so the modulus is never taken by zero.
        unsigned int index = engine::arc4random() % candidates->count();
        picked->addObject(candidates->objectAtIndex(index));
        // Removing the drawn entry is what stops it from being picked twice.
        candidates->removeObjectAtIndex(index);
    }
    return picked;
}

// Gathers the hand cards that are off the board and pass the filter, optionally widens the choice
// with the bottom row, then lets pickRandomCards draw.
Array* DeckManager::getRandomCardArryFromPlayerDeck(int count, ParamObject* filter)
{
    ParamObject* f = filter ? filter : ParamObject::create();
    // The limit is the whole hand's size, taken before filtering. Bottom-row cards therefore widen
    // the choice but not the number drawn: with 2 cards in hand, a request for 5 gives at most 2.
    if (count > static_cast<int>(playerHandArray->count())) count = static_cast<int>(playerHandArray->count());
    Array* candidates = Array::create();
    for (engine::Ref* object : *playerHandArray) {
        CardObject* card = static_cast<CardObject*>(object);
        if (!card->isCardInCardBoard() && passesFilter(card, f)) candidates->addObject(card);
    }
    // Cards added here skip passesKind, so ExcludePlain and the pending test do not apply to them.
    // They must be normal, not devil, and of the wanted attribute.
    if (f->_flags[AddBottomRowPlain]) {
        for (int x = 0; x < 3; ++x) {
            CardObject* card = cardAt(x, 2);
            if (card && card->isNormalCard() && !card->isDevilCard() && passesAttribute(card, f))
                candidates->addObject(card);
        }
    }
    return pickRandomCards(candidates, count);
}

// Draws from the upper two rows only, y 0 and 1; the bottom row is never a candidate.
Array* DeckManager::getRandomCardArryFromMiddleBoard(int count, ParamObject* filter)
{
    ParamObject* f = filter ? filter : ParamObject::create();
    // Two rows of three cells can yield no more than 6 cards.
    if (count > 6) count = 6;
    int column = static_cast<int>(f->_values[2]);
    int row = static_cast<int>(f->_values[3]);
    Array* candidates = Array::create();
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            CardObject* card = cardAt(x, y);
            if (!card || card->isNullCard() || !passesAttribute(card, f)) continue;
            // Keeps the other cells of the given row. With column 1 and row 0, the cells (0,0) and
            // (2,0) remain.
            if (f->_flags[OnlyRowNotColumn] && !(y == row && x != column)) continue;
            // Keeps the other cells of the given column. With column 1 and row 0, only (1,1)
            // remains. Setting this flag together with OnlyRowNotColumn leaves nothing, since one
            // asks for y == row and the other for y != row.
            if (f->_flags[OnlyColumnNotRow] && !(x == column && y != row)) continue;
            if (passesKind(card, f)) candidates->addObject(card);
        }
    }
    return pickRandomCards(candidates, count);
}

// Draws one card under a default filter record; null when no hand card qualifies.
CardObject* DeckManager::getRandomCardFromPlayerDeck()
{
    Array* picked = getRandomCardArryFromPlayerDeck(1, ParamObject::create());
    return picked->count() > 0 ? cardIn(picked, 0) : nullptr;
}

// Chooses among the normal cards still in deckArray and leaves the chosen card there, so a caller
// that deals it must remove it.
CardObject* DeckManager::getRandomNormalCardFromDeck()
{
    Array* normals = Array::create();
    for (engine::Ref* object : *deckArray)
        if (static_cast<CardObject*>(object)->isNormalCard()) normals->addObject(object);
    if (normals->count() == 0) return nullptr;
    return cardIn(normals, engine::arc4random() % normals->count());
}

// Returns the centre cell as it stands, without the null or null-card tests the random pickers
// make, so the caller has to make them.
CardObject* DeckManager::getMiddleCardFromMiddleBoard() const
{
    return cardAt(1, 1);
}

// Lists matching hand cards first, then board cards row by row over all nine cells. The two groups
// are appended without a check for duplicates.
Array* DeckManager::getCardArryWithSpecialCardType(SpecialCardType type) const
{
    Array* cards = Array::create();
    for (engine::Ref* object : *playerHandArray)
        if (static_cast<CardObject*>(object)->specialCardType == type) cards->addObject(object);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            CardObject* card = cardAt(x, y);
            if (card && card->specialCardType == type) cards->addObject(card);
        }
    return cards;
}

CardObject* DeckManager::getCardFromDevilCardArryBySelectedPos(int slot) const
{
    // Rejecting negative slots first keeps a card whose selectedPos is negative from ever
    // matching.
    if (slot < 0) return nullptr;
    for (engine::Ref* object : *devilCardHandArray) {
        CardObject* card = static_cast<CardObject*>(object);
        if (card->selectedPos == slot) return card;
    }
    return nullptr;
}

bool DeckManager::isBotRowContainDevilCard()
{
    return isRowContainDevilCard(getBottomRowArrayFromCardBoard());
}

bool DeckManager::isRowContainDevilCard(Array* array) const
{
    if (!array) return false;
    for (engine::Ref* object : *array)
        if (static_cast<CardObject*>(object)->isDevilCard()) return true;
    return false;
}

// A cell counts as empty both when it holds no object and when it holds a null card, so both are
// tested.
bool DeckManager::isBotRowFullyFilled() const
{
    for (int x = 0; x < 3; ++x) {
        CardObject* card = cardAt(x, 2);
        if (!card || card->isNullCard()) return false;
    }
    return true;
}

// Selected here means lying on the card board, as isCardInCardBoard reports. A null array counts
// as 0.
int DeckManager::getSelectedCardNum(Array* array) const
{
    int count = 0;
    if (!array) return 0;
    for (engine::Ref* object : *array)
        if (static_cast<CardObject*>(object)->isCardInCardBoard()) ++count;
    return count;
}

// Adds the devil hand to the main hand; getPlayerCardInCardBoardNum counts the main hand alone.
int DeckManager::getSelectedCardNumForPlayer() const
{
    return getSelectedCardNum(playerHandArray) + getSelectedCardNum(devilCardHandArray);
}

int DeckManager::getSelectedCardNumForActivePlayer() const
{
    return getSelectedCardNum(getDeckWithActivePlayer());
}

// Compares the position stored in each card and does not look at the board's cells. A null array
// gives false.
bool DeckManager::isSameCardBoardPos(Array* array, const Vec2& point) const
{
    if (!array) return false;
    for (engine::Ref* object : *array)
        if (static_cast<CardObject*>(object)->cardBoardPos == point) return true;
    return false;
}

bool DeckManager::isSameCardBoardPosForPlayer(const Vec2& point) const
{
    return isSameCardBoardPos(playerHandArray, point) || isSameCardBoardPos(devilCardHandArray, point);
}

void DeckManager::printDeck(Array* array) const
{
    // Leaving here spares the walk over the cards when nobody would read the output. A null array
    // still prints a header with 0 and the closing line.
    if (!debugPrints || !engine::isLogListening()) return;
    engine::log("===printDeck: %d===", array ? static_cast<int>(array->count()) : 0);
    if (array)
        for (engine::Ref* object : *array) static_cast<CardObject*>(object)->printCard();
    engine::log("===============");
}

// True only when the player's hand, the devil discard pile and all nine board cells hold no devil
// card. A null array counts as holding none.
bool DeckManager::isNoMoreDevilCard() const
{
    if (isRowContainDevilCard(playerHandArray) || isRowContainDevilCard(devilCardDiscardArray)) return false;
    return !isMidBoardContainDevilCard();
}

// Despite the name, all three rows are scanned, the bottom one included.
bool DeckManager::isMidBoardContainDevilCard() const
{
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            CardObject* card = cardAt(x, y);
            if (card && card->isDevilCard()) return true;
        }
    return false;
}

// Takes the last card without comparing any, so the answer holds only while the hand is sorted
// lowest first.
CardObject* DeckManager::getLargestCardFromPlayerDeck(Player* player) const
{
    Array* hand = getDeckWithPlayer(player);
    return hand ? static_cast<CardObject*>(hand->lastObject()) : nullptr;
}

// Collects cards row by row from (0,0) to (2,2). The test never receives a null pointer, but it
// may receive a null card, so tests that care must exclude those. It is a plain function pointer,
// so a lambda passed here cannot capture anything.
Array* DeckManager::boardCardsWhere(bool (*test)(const CardObject*)) const
{
    Array* cards = Array::create();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            CardObject* card = cardAt(x, y);
            if (card && test(card)) cards->addObject(card);
        }
    return cards;
}

// Covers all three rows and can return a joker, unlike getRandomCardFromMiddleBoardExceptBotLine,
// which skips both the bottom row and jokers.
CardObject* DeckManager::getRandomCardFromMiddleBoard()
{
    Array* cards = boardCardsWhere([](const CardObject* c) { return !c->isNullCard(); });
    return cards->count() ? cardIn(cards, engine::arc4random() % cards->count()) : nullptr;
}

CardObject* DeckManager::getRandomCardFromMiddleBoardExceptBotLine()
{
    Array* cards = Array::create();
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            CardObject* card = cardAt(x, y);
            if (card && !card->isNullCard() && !card->isJokerCard()) cards->addObject(card);
        }
    return cards->count() ? cardIn(cards, engine::arc4random() % cards->count()) : nullptr;
}

// Compares raw cardNum, without the special ranking of aces and jokers in
// PokerHandRule::isBiggerThan. Returns null on an empty board.
CardObject* DeckManager::getLargestCardFromMiddleBoard()
{
    Array* cards = boardCardsWhere([](const CardObject* c) { return !c->isNullCard(); });
    if (cards->count() == 0) return nullptr;
    int largest = -1;
    for (engine::Ref* object : *cards) largest = std::max(largest, static_cast<int>(static_cast<CardObject*>(object)->cardNum));
    // Cards that tie for the highest number are gathered so each has the same chance. The highest
    // number came from one of these cards, so the list is not empty when the modulus is taken.
    Array* top = Array::create();
    for (engine::Ref* object : *cards)
        if (static_cast<CardObject*>(object)->cardNum == largest) top->addObject(object);
    return cardIn(top, engine::arc4random() % top->count());
}

int DeckManager::getAllMiddleBoardCardNumSum() const
{
    int sum = 0;
    Array* cards = boardCardsWhere([](const CardObject* c) { return !c->isNullCard(); });
    // Card numbers start at 0, as the 0..51 keys of LineHandTable show, so the added 1 makes the
    // lowest number count 1 and a king 13.
    for (engine::Ref* object : *cards) sum += static_cast<CardObject*>(object)->cardNum + 1;
    return sum;
}

// Number, suit and devil state must all match, so asking with devil false passes over a devil card
// with the same face. The first match in hand order is returned.
CardObject* DeckManager::getCardFromPlayerDeck(CardNum num, CardSuit suit, bool devil) const
{
    for (engine::Ref* object : *playerHandArray) {
        CardObject* card = static_cast<CardObject*>(object);
        if (card->cardNum == num && card->cardSuit == suit && card->isDevilCard() == devil) return card;
    }
    return nullptr;
}

CardObject* DeckManager::getCardFromPlayerDeckBySelectedPos(int slot) const
{
    // As with the devil hand, a negative slot is never looked up.
    if (slot < 0) return nullptr;
    for (engine::Ref* object : *playerHandArray) {
        CardObject* card = static_cast<CardObject*>(object);
        if (card->selectedPos == slot) return card;
    }
    return nullptr;
}

Array* DeckManager::getDevilSelectedCardArry() const
{
    return boardCardsWhere([](const CardObject* c) { return c->isDevilSelected; });
}

PokerHand DeckManager::getCurDevilSelectedCardResult()
{
    // Fewer than three marked cards make no hand.
    Array* cards = getDevilSelectedCardArry();
    // Exactly three are required, so more than three marked cards also give PokerHand_None.
    return cards->count() == 3 ? checkPokerHandForCardLineArray(cards) : PokerHand_None;
}

int DeckManager::getCurDevilSelectedCardSuitSum() const
{
    return getSuitSumNum(getDevilSelectedCardArry());
}

// A joker adds 15, an ace 14 and any other card its raw cardNum. A joker and two aces give 15 + 14
// + 14 = 43. The joker test comes first so that its cardNum is never added.
int DeckManager::getSuitSumNum(Array* array) const
{
    int sum = 0;
    if (!array) return 0;
    for (engine::Ref* object : *array) {
        CardObject* card = static_cast<CardObject*>(object);
        if (card->isJokerCard())
            sum += 15;
        else if (card->cardNum == CardNum_A)
            sum += 14;
        else
            sum += card->cardNum;
    }
    return sum;
}

int DeckManager::getPlayerCardInCardBoardNum() const
{
    return getSelectedCardNum(playerHandArray);
}

// Compares the stored suit only; a joker is not treated as wild here.
int DeckManager::getCheckLineSuitNum(Array* array, CardSuit suit) const
{
    int count = 0;
    if (!array) return 0;
    for (engine::Ref* object : *array)
        if (static_cast<CardObject*>(object)->cardSuit == suit) ++count;
    return count;
}

// Sums the bonus of qualifying devil cards into _values[0] of a new record. A null array returns
// that record untouched.
ParamObject* DeckManager::getCheckLineSpecialAttackType(Array* array) const
{
    constexpr int kImprovedAttackGroup = 1;
    ParamObject* bag = ParamObject::create();
    if (!array) return bag;
    for (engine::Ref* object : *array) {
        auto* card = dynamic_cast<CardObject*>(object);
        if (!card || !card->isDevilCard()) continue;
        Skill* skill = SkillManager::getSkill(SkillType_DevilCardAttackSkill, card->skillID);
        // Parameter 0 of the skill must be 1 for the card to count, and parameter 2 is the amount.
        // Two such cards with 3 and 5 add 8.
        if (skill && skill->getSkillGroup() == kImprovedAttackGroup && skill->getParamInt(0) == 1)
            bag->_values[0] += static_cast<float>(skill->getParamInt(2));
    }
    return bag;
}

void DeckManager::printPlayerDeck() const { printDeck(playerHandArray); }
void DeckManager::printActivePlayerDeck() const { printDeck(getDeckWithActivePlayer()); }
void DeckManager::printDiscardDeck() const { printDeck(discardArray); }

// Does not make the debugPrints test that printDeck makes, so it logs whenever it is called.
void DeckManager::printCardBoard() const
{
    engine::log("===printCardBoard===");
    print2DCardArray(cardBoard);
    engine::log("====================");
}

void DeckManager::print2DCardArray(CC2DArray* board) const
{
    if (!board) return;
    for (int y = 0; y < board->rowCount; ++y) {
        std::string line;
        for (int x = 0; x < board->columnCount; ++x) {
            CardObject* card = dynamic_cast<CardObject*>(board->objectAtCoor(x, y));
            if (x > 0) line += " ";
            // A card without a sprite prints like an empty cell, as two underscores, which keeps
            // the columns readable.
            line += card && card->getSprite() ? card->getCardString() : "__";
        }
        engine::log("%s", line.c_str());
    }
}
