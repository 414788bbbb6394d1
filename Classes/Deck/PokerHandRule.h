#pragma once
#include "Core/GameConstants.h"
#include "Deck/CardObject.h"

// What the hand of a line reads of one card.
struct CardFace {
    int num = CardNum_None;
    int suit = CardSuit_None;
    bool joker = false;
    // An empty cell's filler, or a card a devil skill turned blank.
    bool blank = false;
};

// The hand rules of a three-card line on the cards' faces alone: the card
// order a line is sorted by, and the hand of a sorted line. What is not the
// cards' own (cell locks, the battle state, the tutorial's downgrades) is left
// to the caller. This is the one statement of the rules: the line-hand table
// is built from it.
class PokerHandRule {
public:
    static CardFace faceOf(const CardObject* card)
    {
        return {card->cardNum, card->cardSuit, card->isJokerCard(), card->isNullCard() || card->isBlankCard()};
    }

    // The card order: 2 lowest ... K, then number 13, then A, jokers highest;
    // equal numbers by suit.
    static bool isBiggerThan(const CardFace& a, const CardFace& b);
    // The hand of a line sorted lowest first.
    static PokerHand handOfSortedLine(const CardFace& a, const CardFace& b, const CardFace& c);
    // Sorts the line by the card order (as the deck's sort does), then handOfSortedLine.
    static PokerHand handOfLine(CardFace a, CardFace b, CardFace c);
    static PokerHand handOfCards(const CardObject* a, const CardObject* b, const CardObject* c);
};
