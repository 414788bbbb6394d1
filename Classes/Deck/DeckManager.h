#pragma once
#include <string>

#include "Deck/CC2DArray.h"
#include "Deck/CardObject.h"
#include "base/Array.h"
#include "base/RefPtr.h"
#include "scene/Node.h"

class Item;
class ParamObject;
class Player;

// The six scored lines of the board, each with its cells in table order.
enum CheckLine {
    CheckLine_BottomRow = 0,
    CheckLine_LeftColumn = 1,
    CheckLine_MiddleColumn = 2,
    CheckLine_RightColumn = 3,
    CheckLine_RisingDiagonal = 4,
    CheckLine_FallingDiagonal = 5,
};

// Owns every card of a battle: the draw pile, the two hands, the discard
// piles, the 3x3 board, the check-line results and the cell lock counters.
// In every pile the last element is the top.
class DeckManager : public engine::Node {
public:
    static DeckManager* sharedManager();

    // --- life cycle and deck -------------------------------------------------
    void cleanDeck();
    void createDeck();
    void shuffleCard();
    void shuffleCardForDeck(engine::Array* array);
    void setCardTrick();
    void refillCard();
    // The draw pile as text, top card first ("10♥ Q♠ Jo …").
    std::string deckOrderText() const;
    // Lays the pile from such a text; false, the pile as it was, for an
    // unknown card or one named twice.
    bool layDeckInOrder(const std::string& cards);

    // --- dealing and drawing --------------------------------------------------
    engine::Array* draw6CardForCardBoard();
    engine::Array* drawCardForPlayer(Player* player, int count);
    CardObject* drawDevilCard(Item* item);
    CardObject* drawDevilCardForPlayer(int devilId);
    void drawCard() {}

    // --- sorting ---------------------------------------------------------------
    bool isCardBiggerThan(const CardObject* a, const CardObject* b) const;
    void sortCard(engine::Array* array);
    void resetAllCardBoardPos(engine::Array* array);
    void sortCardForPlayer();
    void sortCardForPlayer(Player* player);
    void sortCardForActivePlayer();
    void sortCardForDevil() {}

    // --- sending to the board ----------------------------------------------------
    engine::Array* getSendCardArry(engine::Array* array);
    void sendCard(engine::Array* array);
    void sendCardForPlayer();
    void sendCardForActivePlayer();
    void sendCardForDevil() {}
    void resetPlayerDeckCard();

    // --- moving cards ----------------------------------------------------------------
    void transferCard(CardObject* card, CardBelongTo to);
    void transferCardToDiscardDeck(engine::Node* node, CardObject* card);
    void removeCardFromPlayerHand(CardObject* card);
    void removePlayerHand() {}
    void resetDevilCardDiscardDeck();
    void pushCard();
    void pushCardWithDevilSelected();

    // --- transforms --------------------------------------------------------------------
    void transformCard(CardObject* card, CardType type, CardNum num, CardSuit suit, bool redraw);
    void transformSpecialCard(CardObject* card, SpecialCardType type, int value);
    void transformDevilCard(CardObject* card, Item* item);
    void transformInactiveDevilCard(CardObject* card);

    // --- check lines and board access -----------------------------------------------------
    engine::Array* getCheckLineArray(CC2DArray* board, CheckLine line);
    engine::Array* getCheckLineArrayForCardBoard(CheckLine line);
    engine::Array* getBottomRowArrayFromCardBoard();

    // --- locks (index = cell y * 3 + x) -------------------------------------------------------
    void setCardLocked(int index, int turns);
    void updateCardLock();
    bool isCardLocked(int index) const;
    bool isAllCardUnlocked() const;
    void resetCardLock();
    void unlockCardLock(int index);
    void setAll6CardLocked() {}
    int getCardLockCount(int index) const;

    // --- lists and combatants ------------------------------------------------------------------
    engine::Array* getDeckArry(CardBelongTo place) const;
    engine::Array* getDeckWithPlayer(Player* player) const;
    engine::Array* getDeckWithActivePlayer() const;
    engine::Array* getDeckWithOpponentPlayer() const;
    CardBelongTo getCardBelongToByPlayer(Player* player) const;
    engine::Array* getFullPlayerDeckArry() const;

    // --- poker hands ---------------------------------------------------------------------------
    // Sorts the array in place as a side effect.
    PokerHand checkPokerHandForCardLineArray(engine::Array* array);
    void resetPokerHandResult();
    void updatePokerHandResult(engine::Array* items);
    bool isAttackReady(CheckLine line) const;
    int getComboScoreFromBoardArray(CC2DArray* board);
    engine::Array* getBestPokerHand();
    engine::Array* checkComboForBottomCard();
    void printPokerHand(PokerHand hand) const;
    void printPokerHandResult() const;
    int checkCheckLineHealingForCardLineArray(engine::Array* array) const;
    int getCheckLineAttributeType(engine::Array* array, CheckLine line) const;
    engine::Array* getRandomPokerHandFromColumn(Player* player);
    PokerHand getCheckLineHand(CheckLine line) const;
    int getCheckLineState(CheckLine line) const;

    // --- card queries and random pickers ---------------------------------------------------------
    engine::Array* getRandomCardArryFromPlayerDeck(int count, ParamObject* filter);
    engine::Array* getRandomCardArryFromMiddleBoard(int count, ParamObject* filter);
    CardObject* getRandomCardFromPlayerDeck();
    CardObject* getRandomNormalCardFromDeck();
    CardObject* getMiddleCardFromMiddleBoard() const;
    engine::Array* getCardArryWithSpecialCardType(SpecialCardType type) const;
    CardObject* getCardFromDevilCardArryBySelectedPos(int slot) const;
    bool isBotRowContainDevilCard();
    bool isRowContainDevilCard(engine::Array* array) const;
    bool isBotRowFullyFilled() const;
    int getSelectedCardNum(engine::Array* array) const;
    int getSelectedCardNumForPlayer() const;
    int getSelectedCardNumForActivePlayer() const;
    bool isSameCardBoardPos(engine::Array* array, const engine::Vec2& point) const;
    bool isSameCardBoardPosForPlayer(const engine::Vec2& point) const;
    void printDeck(engine::Array* array) const;
    bool isNoMoreDevilCard() const;
    bool isMidBoardContainDevilCard() const;
    CardObject* getLargestCardFromPlayerDeck(Player* player) const;
    CardObject* getRandomCardFromMiddleBoard();
    CardObject* getRandomCardFromMiddleBoardExceptBotLine();
    CardObject* getLargestCardFromMiddleBoard();
    int getAllMiddleBoardCardNumSum() const;
    CardObject* getCardFromPlayerDeck(CardNum num, CardSuit suit, bool devil) const;
    CardObject* getCardFromPlayerDeckBySelectedPos(int slot) const;
    engine::Array* getDevilSelectedCardArry() const;
    PokerHand getCurDevilSelectedCardResult();
    int getCurDevilSelectedCardSuitSum() const;
    int getSuitSumNum(engine::Array* array) const;
    int getPlayerCardInCardBoardNum() const;
    int getCheckLineSuitNum(engine::Array* array, CardSuit suit) const;
    // A new bag whose first value sums the third parameter of the attack
    // skills of the array's devil cards that are Improved Attacks of kind 1.
    ParamObject* getCheckLineSpecialAttackType(engine::Array* array) const;
    void printPlayerDeck() const;
    void printActivePlayerDeck() const;
    void printDiscardDeck() const;
    void printCardBoard() const;
    void print2DCardArray(CC2DArray* board) const;

    // The board card at a cell, or null outside the board.
    CardObject* cardAt(int x, int y) const;
    // Visits every board card that is not a blank, rows top to bottom, columns left to right.
    template <class Visit>
    void forEachBoardCard(Visit visit) const
    {
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                CardObject* card = cardAt(x, y);
                if (card && !card->isNullCard()) visit(card);
            }
    }

    engine::RefPtr<engine::Array> deckArray;
    engine::RefPtr<engine::Array> playerHandArray;
    engine::RefPtr<engine::Array> devilCardHandArray;
    engine::RefPtr<engine::Array> discardArray;
    engine::RefPtr<CC2DArray> cardBoard;
    engine::RefPtr<engine::Array> devilCardDiscardArray;
    int loopIndex = 0;
    // 0..5 the hands of the six lines, 6..11 their states, 12..20 the lock counters of cells 0..8.
    int boardState[21] = {};

    // The debug prints of piles and lines (the best-play search prints every
    // line it scores); benchmarks switch them off.
    static bool debugPrints;

    // Cells (x, y) of the six check lines, in line order.
    static constexpr int kCheckLineCells[6][3][2] = {
        {{0, 2}, {1, 2}, {2, 2}}, {{0, 2}, {0, 1}, {0, 0}}, {{1, 2}, {1, 1}, {1, 0}},
        {{2, 2}, {2, 1}, {2, 0}}, {{0, 2}, {1, 1}, {2, 0}}, {{0, 0}, {1, 1}, {2, 2}},
    };

    // The board cell (y * 3 + x) of a check line's k-th cell.
    static constexpr int lineCell(int line, int k)
    {
        return kCheckLineCells[line][k][1] * 3 + kCheckLineCells[line][k][0];
    }

    static constexpr int kLineStateBase = 6;
    static constexpr int kLockBase = 12;

private:
    DeckManager();
    ~DeckManager() override;
    void fillBoardWithBlankCards(CC2DArray* board);
    void copyUpperRows(CC2DArray* trial) const;
    bool isTutorialBattle(int checkpoint) const;
    bool passesFilter(const CardObject* card, ParamObject* filter) const;
    engine::Array* pickRandomCards(engine::Array* candidates, int count);
    engine::Array* boardCardsWhere(bool (*test)(const CardObject*)) const;
};
