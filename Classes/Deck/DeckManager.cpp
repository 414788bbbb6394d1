/*
 * Holds the draw pile, the hands, the discard lists and the three by three board, and moves cards
 * between them. A card's belongTo names its place, and transferCard changes list and label
 * together, so most moves go through it. The last element of the draw pile is its top. A round
 * usually runs from cleanDeck, createDeck and shuffleCard to the deal, then drawing, sending cards
 * to the board and pushing its rows up. Lock counters live apart in boardState and are not cleared
 * by cleanDeck.
 */
#include "Deck/DeckManager.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "Battle/Item.h"
#include "Battle/Player.h"
#include "Battle/PlayerDevil.h"
#include "Battle/PlayerMain.h"
#include "Core/GameConstants.h"
#include "Core/GameManager.h"
#include "Deck/CardSprite.h"
#include "Deck/PokerHandRule.h"
#include "Tutorial/TutorialManager.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/String.h"

using engine::Array;
using engine::Vec2;

namespace {

// Cells of the first deal: the top row left to right, then the middle row.
const Vec2 kDealCells[6] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};

// The cast is unchecked, so this is just for lists that hold nothing but cards, and the index must
// be in range.
CardObject* cardIn(Array* array, unsigned int index)
{
    return static_cast<CardObject*>(array->objectAtIndex(index));
}
}  // namespace

bool DeckManager::debugPrints = true;

DeckManager* DeckManager::sharedManager()
{
    static DeckManager* instance = new DeckManager();
    return instance;
}

DeckManager::DeckManager()
{
    deckArray = Array::create();
    playerHandArray = Array::createWithCapacity(7);
    devilCardHandArray = Array::createWithCapacity(7);
    discardArray = Array::create();
    cardBoard = CC2DArray::create2DArray(BoardSizePoint);
    devilCardDiscardArray = Array::create();
    // The board starts full of blanks because later code calls methods on cell contents without a
    // null test.
    fillBoardWithBlankCards(cardBoard);
}

DeckManager::~DeckManager() = default;

// An empty cell holds a blank card object, not null; isNullCard is how the rest of the class
// recognises it.
void DeckManager::fillBoardWithBlankCards(CC2DArray* board)
{
    for (int y = 0; y < board->rowCount; ++y)
        for (int x = 0; x < board->columnCount; ++x) board->replaceObjectAtCoor(x, y, CardObject::blankCard(), true);
}

CardObject* DeckManager::cardAt(int x, int y) const
{
    return dynamic_cast<CardObject*>(cardBoard->objectAtCoor(x, y));
}

// Empties every list and puts the blanks back on the board. createDeck appends to the pile without
// clearing it, so this has to come first when a new game starts.
void DeckManager::cleanDeck()
{
    deckArray->removeAllObjects();
    playerHandArray->removeAllObjects();
    devilCardHandArray->removeAllObjects();
    discardArray->removeAllObjects();
    devilCardDiscardArray->removeAllObjects();
    cardBoard->removeAllObjects();
    fillBoardWithBlankCards(cardBoard);
}

bool DeckManager::isTutorialBattle(int checkpoint) const
{
    return checkpoint == TutorialState_Battle1Prepare || checkpoint == TutorialState_Battle2Prepare || checkpoint == TutorialState_Battle3Prepare;
}

void DeckManager::createDeck()
{
    for (int num = CardNum_A; num <= CardNum_K; ++num)
        for (int suit = CardSuit_Club; suit <= CardSuit_Spade; ++suit)
            deckArray->addObject(CardObject::normalCard(static_cast<CardNum>(num), static_cast<CardSuit>(suit)));
    // A scripted tutorial battle plays without the joker; otherwise it is added on top of the
    // ordered pile.
    bool scriptedBattle = TutorialManager::sharedManager()->isInTutorial() &&
                          isTutorialBattle(TutorialManager::getCurrentCheckpoint());
    if (!scriptedBattle) deckArray->addObject(CardObject::jokerCard());
}

void DeckManager::shuffleCard()
{
    shuffleCardForDeck(deckArray);
    // The scripted order must be laid after the shuffle, which would scatter it.
    setCardTrick();
}

void DeckManager::shuffleCardForDeck(Array* array)
{
    unsigned int count = array->count();
    // With an empty list the loop body is not reached, so the remainder by zero cannot happen.
    for (unsigned int i = 0; i < count; ++i) array->exchangeObjectAtIndex(i, engine::arc4random() % count);
}

// Moves the cards named in a tutorial script to the top of the pile, so they are drawn in script
// order. It swaps cards within the pile, so none is added or lost, and an entry that matches no
// card leaves its slot as shuffled.
void DeckManager::setCardTrick()
{
    if (!TutorialManager::sharedManager()->isInTutorial()) return;
    GameManager* gm = GameManager::sharedManager();
    char key[64];
    // The third battle has a script per hero type, and a type outside 0 to 4 uses that of 0. Other
    // battles pick theirs by the current level.
    if (TutorialManager::getCurrentCheckpoint() == TutorialState_Battle3Prepare) {
        int heroType = gm->getSelectedHeroType();
        if (heroType < 0 || heroType > 4) heroType = 0;
        snprintf(key, sizeof key, "tutorialCardTrick3_%s", HeroCardTypeNames.at(heroType));
    } else {
        snprintf(key, sizeof key, "tutorialCardTrick%d", gm->_curLevel);
    }
    Array* entries = gm->getCardTrickDataArry(key);
    if (!entries) return;
    unsigned int count = deckArray->count();
    for (unsigned int t = 0; t < entries->count(); ++t) {
        // An entry past the pile has no slot to fill: the trick stops there.
        if (t >= count) {
            engine::log("DeckManager::setCardTrick: entry %u is beyond the pile of %u cards", t, count);
            return;
        }
        auto* text = dynamic_cast<engine::String*>(entries->objectAtIndex(t));
        if (!text) continue;
        bool joker = text->getString() == "JOKER";
        int num = gm->getDevilCardNum(text->getCString());
        int suit = gm->getDevilCardSuit(text->getCString());
        for (unsigned int i = 0; i < count; ++i) {
            CardObject* card = cardIn(deckArray, i);
            bool match = joker ? card->isJokerCard()
                               : card->isNormalCard() && card->cardNum == num && card->cardSuit == suit;
            if (match) {
                // Draws take from the end, so entry 0 goes to the last index: in a pile of 52,
                // entry 0 lands at 51 and entry 1 at 50.
                deckArray->exchangeObjectAtIndex(i, count - 1 - t);
                break;
            }
        }
    }
}

// Lists the pile from the top card down, in the form that layDeckInOrder reads.
std::string DeckManager::deckOrderText() const
{
    std::string text;
    // The test comes before the decrement, so the unsigned index ends cleanly at 0 and an empty
    // pile gives an empty text.
    for (unsigned int i = deckArray->count(); i-- > 0;) {
        if (!text.empty()) text += ' ';
        text += cardIn(deckArray, i)->getCardString();
    }
    return text;
}

// Replaces the pile with the cards named in the text, top card first. The new pile is built aside,
// so a bad token, a repeated card or a text without cards returns false and leaves the old pile
// untouched.
bool DeckManager::layDeckInOrder(const std::string& cards)
{
    engine::RefPtr<Array> pile = Array::create();
    std::set<std::string> named;
    size_t at = 0;
    while (at < cards.size()) {
        // After the last token find gives npos, which the minimum turns into the end of the text.
        // Repeated spaces give empty tokens, and those are skipped.
        const size_t end = std::min(cards.find(' ', at), cards.size());
        const std::string token = cards.substr(at, end - at);
        at = end + 1;
        if (token.empty()) continue;
        CardObject* card = nullptr;
        if (token == "Jo") {
            card = CardObject::jokerCard();
        } else {
            const CardNum num = GameManager::getDevilCardNum(token.c_str());
            const CardSuit suit = GameManager::getDevilCardSuit(token.c_str());
            if (num != CardNum_None && suit != CardSuit_None) card = CardObject::normalCard(num, suit);
        }
        // Comparing with the card's own text refuses a token that parses but is not written in the
        // exact form. The set refuses a second copy.
        if (!card || card->getCardString() != token || !named.insert(token).second) {
            engine::log("DeckManager::layDeckInOrder: \"%s\" is no card of a pile, or named twice", token.c_str());
            return false;
        }
        pile->insertObject(card, 0);  // the top card is the last of the pile
    }
    if (pile->count() == 0) return false;
    deckArray->removeAllObjects();
    for (engine::Ref* object : *pile) transferCard(static_cast<CardObject*>(object), CardBelongTo_Deck);
    return true;
}

// Shuffles the ordinary discards and puts them on the pile, above whatever is still there. Used
// devil cards have their own list and do not come back.
void DeckManager::refillCard()
{
    Array* refill = Array::create();
    // A copy is walked because transferCard takes each card out of discardArray during the loop.
    refill->addObjectsFromArray(discardArray);
    shuffleCardForDeck(refill);
    for (engine::Ref* object : *refill) transferCard(static_cast<CardObject*>(object), CardBelongTo_Deck);
    discardArray->removeAllObjects();
}

// Deals six cards from the top of the pile to the two upper rows and returns them in dealing
// order. Null means the deal broke off; cards dealt before that stay on the board.
Array* DeckManager::draw6CardForCardBoard()
{
    Array* dealt = Array::createWithCapacity(6);
    for (int i = 0; i < 6; ++i) {
        CardObject* card = static_cast<CardObject*>(deckArray->lastObject());
        if (!card) return nullptr;
        if (card->isPotionCard()) {
            unsigned int n = deckArray->count();
            // The potion goes back at index 6 or above: a pile of six or fewer has no such place.
            if (n <= 6) {
                engine::log("DeckManager::draw6CardForCardBoard: no place for the potion in a pile of %u cards", n);
                return nullptr;
            }
            // Leaving the list could release the last reference, so the card is held until it is
            // back in.
            card->retain();
            deckArray->removeLastObject();
            // With 10 cards the index is 6 to 9 among the nine left, so at least six cards lie
            // beneath the potion.
            deckArray->insertObject(card, 6 + engine::arc4random() % (n - 6));
            card->release();
            card = getRandomNormalCardFromDeck();
            if (!card) return nullptr;
        }
        card->isTouchLocked = false;
        // The cell must be set before the transfer, which reads it to find the place on the board.
        card->cardBoardPos = kDealCells[i];
        dealt->addObject(card);
        transferCard(card, CardBelongTo_Board);
    }
    return dealt;
}

// Draws up to count cards from the top. A full hand ends the loop and returns what was drawn; an
// empty pile returns null, though cards already drawn stay in the hand.
Array* DeckManager::drawCardForPlayer(Player* player, int count)
{
    Array* hand = getDeckWithPlayer(player);
    if (!hand) return nullptr;
    int limit = GameManager::sharedManager()->getPlayerCardMaxNum();
    Array* drawn = Array::create();
    for (int i = 0; i < count; ++i) {
        // The hand grows with each transfer, so the limit is tested every time: with limit 7, five
        // cards held and count 3, two are drawn.
        if (static_cast<int>(hand->count()) >= limit) break;
        CardObject* card = static_cast<CardObject*>(deckArray->lastObject());
        if (!card) return nullptr;
        drawn->addObject(card);
        transferCard(card, getCardBelongToByPlayer(player));
    }
    return drawn;
}

CardObject* DeckManager::drawDevilCard(Item* item)
{
    if (!item) return nullptr;
    CardObject* card = CardObject::devilCard(item->itemID);
    card->selectedPos = item->itemSelectedPos;
    // A new card lies in no list yet; this label keeps transferCard from looking for it in one.
    card->belongTo = CardBelongTo_None;
    transferCard(card, CardBelongTo_DevilCardHand);
    return card;
}

// Puts the devil card into the ordinary hand, so the hand limit applies, unlike in drawDevilCard.
// A full hand gives null.
CardObject* DeckManager::drawDevilCardForPlayer(int devilId)
{
    if (static_cast<int>(playerHandArray->count()) >= GameManager::sharedManager()->getPlayerCardMaxNum())
        return nullptr;
    CardObject* card = CardObject::devilCard(devilId);
    card->belongTo = CardBelongTo_None;
    transferCard(card, CardBelongTo_PlayerHand);
    return card;
}

bool DeckManager::isCardBiggerThan(const CardObject* a, const CardObject* b) const
{
    return PokerHandRule::isBiggerThan(PokerHandRule::faceOf(a), PokerHandRule::faceOf(b));
}

// Bubble sort in place, from the smallest to the biggest by the poker rule. Each outer pass
// carries the biggest remaining card to position i.
void DeckManager::sortCard(Array* array)
{
    if (!array) return;
    // The signed index matters: an empty list starts at -1 and the loop does not run, where an
    // unsigned count would wrap.
    for (int i = static_cast<int>(array->count()) - 1; i >= 1; --i)
        for (int j = 0; j < i; ++j)
            if (isCardBiggerThan(cardIn(array, j), cardIn(array, j + 1))) array->exchangeObjectAtIndex(j, j + 1);
}

void DeckManager::resetAllCardBoardPos(Array* array)
{
    if (!array) return;
    for (engine::Ref* object : *array) static_cast<CardObject*>(object)->resetCardBoardPos();
}

// Sorting also clears the board cells of the hand cards. Cells chosen for sending are lost, so
// sort before they are chosen.
void DeckManager::sortCardForPlayer()
{
    sortCard(playerHandArray);
    resetAllCardBoardPos(playerHandArray);
}

void DeckManager::sortCardForPlayer(Player* player)
{
    Array* hand = getDeckWithPlayer(player);
    sortCard(hand);
    resetAllCardBoardPos(hand);
}

void DeckManager::sortCardForActivePlayer()
{
    sortCardForPlayer(GameManager::sharedManager()->getActivePlayer());
}

// Picks the cards that have been given a board cell. The result is a new list, empty for null
// input, so the caller can change the hand while walking it.
Array* DeckManager::getSendCardArry(Array* array)
{
    Array* sent = Array::create();
    if (!array) return sent;
    for (engine::Ref* object : *array)
        if (static_cast<CardObject*>(object)->isCardInCardBoard()) sent->addObject(object);
    return sent;
}

void DeckManager::sendCard(Array* array)
{
    Array* sent = getSendCardArry(array);
    for (engine::Ref* object : *sent) transferCard(static_cast<CardObject*>(object), CardBelongTo_Board);
}

void DeckManager::sendCardForPlayer()
{
    sendCard(playerHandArray);
    sendCard(devilCardHandArray);
}

// For an active player other than the human one there is no hand list, and nothing is sent.
void DeckManager::sendCardForActivePlayer()
{
    Array* hand = getDeckWithActivePlayer();
    if (hand) sendCard(hand);
}

void DeckManager::resetPlayerDeckCard()
{
    for (engine::Ref* object : *playerHandArray) static_cast<CardObject*>(object)->isTouchLocked = false;
}

// Takes a card out of the place its belongTo names, then puts it into the new one and relabels it.
// The order matters: the old label and cell are needed to find the card before they are
// overwritten.
void DeckManager::transferCard(CardObject* card, CardBelongTo to)
{
    if (!card) return;
    card->retain();
    card->autorelease();  // the card survives leaving its list until the frame ends
    if (card->belongTo == CardBelongTo_Board) {
        Vec2 cell = card->cardBoardPos;
        int x = static_cast<int>(cell.x), y = static_cast<int>(cell.y);
        // The cell is blanked only if it still holds this very card, so a card that has since
        // taken the cell is not wiped out.
        if (card->getCardBoardIndex() >= 0 && cardAt(x, y) == card)
            cardBoard->replaceObjectAtCoor(x, y, CardObject::blankCard(), true);
        // The cell is cleared here, so a move from board to board through this method would find
        // no target. The push methods therefore swap the cells themselves.
        card->resetCardBoardPos();
    } else if (card->belongTo == CardBelongTo_Discard) {
        // The label does not say which of the two discard lists holds the card, so both are tried.
        discardArray->removeObject(card);
        devilCardDiscardArray->removeObject(card);
    } else if (Array* list = getDeckArry(card->belongTo)) {
        list->removeObject(card);
    }
    card->belongTo = to;
    switch (to) {
    case CardBelongTo_Board: {
        int index = card->getCardBoardIndex();
        if (index < 0) {
            engine::log("DeckManager::transferCard: the card has no board cell; it is left off the board");
            card->belongTo = CardBelongTo_None;
            return;
        }
        // The index counts row by row: 5 becomes column 5 % 3 = 2 and row 5 / 3 = 1.
        cardBoard->replaceObjectAtCoor(index % 3, index / 3, card, true);
        break;
    }
    case CardBelongTo_Discard:
        (card->isDevilCard() ? devilCardDiscardArray : discardArray)->addObject(card);
        break;
    case CardBelongTo_Deck:
    case CardBelongTo_PlayerHand:
    case CardBelongTo_DevilCardHand:
        getDeckArry(to)->addObject(card);
        break;
    // Other places have no list here; the card just carries the label, and someone else must keep
    // a reference to it.
    default:
        break;
    }
}

void DeckManager::transferCardToDiscardDeck(engine::Node* node, CardObject* card)
{
    (void)node;
    if (!card) return;
    card->stopAllActions();
    transferCard(card, CardBelongTo_Discard);
}

void DeckManager::removeCardFromPlayerHand(CardObject* card)
{
    if (!card || !playerHandArray->containsObject(card)) return;
    // The sprite goes first, because leaving the hand may release the card.
    card->removeSprite();
    playerHandArray->removeObject(card);
}

void DeckManager::resetDevilCardDiscardDeck()
{
    devilCardDiscardArray->removeAllObjects();
}

// Shifts the board up one row: the top row is discarded, the others move up, and the bottom row
// ends blank for the next cards.
void DeckManager::pushCard()
{
    // Rows run from the top down, so each target cell has been vacated before the card below moves
    // into it.
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            CardObject* card = cardAt(x, y);
            if (!card || card->isNullCard()) continue;
            if (y == 0) {
                transferCard(card, CardBelongTo_Discard);
                // Still valid after the move, as transferCard keeps the card alive until the frame
                // ends.
                card->resetTransformCard();
                continue;
            }
            // Moves one row up: the card's old cell gets a blank until a card below moves in.
            card->retain();
            cardBoard->replaceObjectAtCoor(x, y, CardObject::blankCard(), true);
            cardBoard->replaceObjectAtCoor(x, y - 1, card, true);
            card->cardBoardPos = Vec2(static_cast<float>(x), static_cast<float>(y - 1));
            card->release();
        }
    }
}

// Discards the cards marked by a devil wherever they lie, then closes the gaps column by column. A
// blank, B, C column becomes B, C, blank; with A, blank, C just the last card moves.
void DeckManager::pushCardWithDevilSelected()
{
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            CardObject* card = cardAt(x, y);
            if (!card || card->isNullCard() || !card->isDevilSelected) continue;
            card->isDevilSelected = false;
            transferCard(card, CardBelongTo_Discard);
            card->resetTransformCard();
        }
    }
    // Moves whatever is in the cell, blanks included. A blank gets no board position, since it
    // stands for an empty cell and not for a card.
    auto moveUp = [this](int x, int from, int to) {
        CardObject* card = cardAt(x, from);
        card->retain();
        cardBoard->replaceObjectAtCoor(x, from, CardObject::blankCard(), true);
        cardBoard->replaceObjectAtCoor(x, to, card, true);
        if (!card->isNullCard()) card->cardBoardPos = Vec2(static_cast<float>(x), static_cast<float>(to));
        card->release();
    };
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (!cardAt(x, y)->isNullCard()) continue;
            if (y == 0) moveUp(x, 1, 0);
            moveUp(x, 2, 1);
        }
    }
}

// Gives a card a new face and keeps the former one in the pre fields. They hold one step, so a
// second change overwrites the first original. A joker ignores the number and suit passed in.
void DeckManager::transformCard(CardObject* card, CardType type, CardNum num, CardSuit suit, bool redraw)
{
    if (!card) return;
    card->preCardType = card->cardType;
    card->preCardNum = card->cardNum;
    card->preCardSuit = card->cardSuit;
    card->cardType = type;
    if (type == CardType_Joker) {
        card->cardNum = CardNum_None;
        card->cardSuit = CardSuit_None;
    } else {
        card->cardNum = num;
        card->cardSuit = suit;
    }
    if (!redraw) return;
    // Read before initSprite rebuilds the look, so the card can be put back where it stood. With
    // redraw false, just the data changes.
    Vec2 position = card->getSprite() ? card->getSprite()->getPosition() : Vec2();
    card->initSprite();
    if (card->getSprite()) card->getSprite()->setPosition(position);
}

// Adds a special state on top of the card's type, which stays as it was. Only the blank state
// takes away number and suit.
void DeckManager::transformSpecialCard(CardObject* card, SpecialCardType type, int value)
{
    if (!card) return;
    card->isSpecialPending = false;
    card->preCardType = card->cardType;
    card->preCardNum = card->cardNum;
    card->preCardSuit = card->cardSuit;
    card->specialCardType = type;
    card->specialCardValue = value;
    if (type == SpecialCardType_Blank) {
        card->cardNum = CardNum_None;
        card->cardSuit = CardSuit_None;
    }
    Vec2 position = card->getSprite() ? card->getSprite()->getPosition() : Vec2();
    card->setSpecialCardSprite();
    if (card->getSprite()) card->getSprite()->setPosition(position);
}

// Turns a card into the item's devil card. The type stays normal and number and suit come from the
// devil, so it still counts by its value.
void DeckManager::transformDevilCard(CardObject* card, Item* item)
{
    if (!card || !item) return;
    GameManager* gm = GameManager::sharedManager();
    card->devilID = item->itemID;
    card->preCardType = card->cardType;
    card->preCardNum = card->cardNum;
    card->preCardSuit = card->cardSuit;
    card->cardType = CardType_Normal;
    card->cardNum = static_cast<CardNum>(gm->getDevilCardNum(item->itemID));
    card->cardSuit = static_cast<CardSuit>(gm->getDevilCardSuit(item->itemID));
    card->selectedPos = item->itemSelectedPos;
    card->initSprite();
}

// Takes the devil off the card with -1 in both fields; type, number and suit are kept.
void DeckManager::transformInactiveDevilCard(CardObject* card)
{
    if (!card) return;
    card->devilID = -1;
    card->selectedPos = -1;
    card->initSprite();
}

// Collects the cards along one scoring line. The result is never null: no board or an unknown line
// gives an empty list. Blank cards are included, and null cells are skipped.
Array* DeckManager::getCheckLineArray(CC2DArray* board, CheckLine line)
{
    Array* cards = Array::createWithCapacity(3);
    // This range test also guards the index into kCheckLineCells below.
    if (!board || line < CheckLine_BottomRow || line > CheckLine_FallingDiagonal) return cards;
    for (const auto& cell : kCheckLineCells[line]) {
        engine::Ref* object = board->objectAtCoor(cell[0], cell[1]);
        if (object) cards->addObject(object);
    }
    return cards;
}

Array* DeckManager::getCheckLineArrayForCardBoard(CheckLine line)
{
    return getCheckLineArray(cardBoard, line);
}

Array* DeckManager::getBottomRowArrayFromCardBoard()
{
    return getCheckLineArrayForCardBoard(CheckLine_BottomRow);
}

// Sets the counter outright rather than adding to it. 0 unlocks the cell, and any other value
// locks it.
void DeckManager::setCardLocked(int index, int turns)
{
    if (index < 0 || index > 8) {
        engine::log("DeckManager::setCardLocked: no cell %d", index);
        return;
    }
    boardState[kLockBase + index] = turns;
}

void DeckManager::updateCardLock()
{
    for (int i = 0; i < 6; ++i) {
        int& counter = boardState[kLockBase + i];
        // Counts run from 1 to 98: a lock of 2 is open after two calls. From 99 up the counter
        // does not move, so the cell stays locked until it is set again.
        if (counter >= 1 && counter <= 98) --counter;
    }
}

bool DeckManager::isCardLocked(int index) const
{
    return getCardLockCount(index) != 0;
}

int DeckManager::getCardLockCount(int index) const
{
    // A cell outside the board reports 0, so isCardLocked calls it unlocked.
    if (index < 0 || index > 8) return 0;
    return boardState[kLockBase + index];
}

// Looks at cells 0 to 5, the same ones that updateCardLock counts down.
bool DeckManager::isAllCardUnlocked() const
{
    for (int i = 0; i < 6; ++i)
        if (isCardLocked(i)) return false;
    return true;
}

void DeckManager::resetCardLock()
{
    for (int i = 0; i < 9; ++i) boardState[kLockBase + i] = 0;
}

void DeckManager::unlockCardLock(int index)
{
    setCardLocked(index, 0);
}

// Discard gives the ordinary list; used devil cards are kept in devilCardDiscardArray. Places
// without a list, such as the board, give null, which transferCard relies on.
Array* DeckManager::getDeckArry(CardBelongTo place) const
{
    switch (place) {
    case CardBelongTo_Deck: return deckArray;
    case CardBelongTo_PlayerHand: return playerHandArray;
    case CardBelongTo_DevilCardHand: return devilCardHandArray;
    case CardBelongTo_Discard: return discardArray;
    default: return nullptr;
    }
}

// The human player is the one with a hand list; anyone else gets null. The first test keeps a null
// player from matching a missing one.
Array* DeckManager::getDeckWithPlayer(Player* player) const
{
    if (player && player == GameManager::sharedManager()->getPlayer()) return playerHandArray;
    return nullptr;
}

Array* DeckManager::getDeckWithActivePlayer() const
{
    return getDeckWithPlayer(GameManager::sharedManager()->getActivePlayer());
}

Array* DeckManager::getDeckWithOpponentPlayer() const
{
    return getDeckWithPlayer(GameManager::sharedManager()->getOpponentPlayer());
}

// Unlike getDeckWithPlayer this knows the devil too, so his cards can be labelled although he has
// no list here.
CardBelongTo DeckManager::getCardBelongToByPlayer(Player* player) const
{
    GameManager* gm = GameManager::sharedManager();
    if (player && player == gm->getPlayer()) return CardBelongTo_PlayerHand;
    if (player && player == gm->getDevil()) return CardBelongTo_Devil;
    return CardBelongTo_None;
}

// A new list, hand cards first and devil cards after; adding to it or removing from it does not
// change the hands.
Array* DeckManager::getFullPlayerDeckArry() const
{
    Array* cards = Array::create();
    cards->addObjectsFromArray(playerHandArray);
    cards->addObjectsFromArray(devilCardHandArray);
    return cards;
}
