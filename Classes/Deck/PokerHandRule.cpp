/*
 * Judges a three-card line from the faces alone. handOfCards turns cards into faces, handOfLine
 * sorts them with isBiggerThan, and handOfSortedLine runs the tests. The helper tests rely on that
 * order: jokers stand last and an ace just before them.
 */
#include "Deck/PokerHandRule.h"

#include <utility>

namespace {

bool isStraight(const CardFace& a, const CardFace& b, const CardFace& c)
{
    const int na = a.num, nb = b.num, nc = c.num;
    if ((na + 1 == nb || b.joker) && (nb + 1 == nc || c.joker)) return true;
    // A joker sorts last but may fill the gap, as in 4, 6, joker.
    if (na + 2 == nb && c.joker) return true;
    // An ace sorts after the king, so Q-K-A and 2-3-A need their own cases.
    if (na == CardNum_Q && nb == CardNum_K && nc == CardNum_A) return true;
    if ((na == CardNum_Q || na == CardNum_K) && nb == CardNum_A && c.joker) return true;
    if (na == CardNum_2 && nb == CardNum_3 && nc == CardNum_A) return true;
    if ((na == CardNum_2 || na == CardNum_3) && nb == CardNum_A && c.joker) return true;
    return false;
}

bool isFlush(const CardFace& a, const CardFace& b, const CardFace& c)
{
    return (a.suit == b.suit || b.joker) && (b.suit == c.suit || c.joker);
}

bool isThreeOfAKind(const CardFace& a, const CardFace& b, const CardFace& c)
{
    return (a.num == b.num || b.joker) && (b.num == c.num || c.joker) && (a.num == c.num || c.joker);
}

bool isPair(const CardFace& a, const CardFace& b, const CardFace& c)
{
    // Any joker makes a pair with whatever else is in the line.
    return a.num == b.num || b.num == c.num || a.num == c.num || a.joker || b.joker || c.joker;
}

}  // namespace

// Strict order: equal faces and two jokers give false, so the sort leaves them in place.
bool PokerHandRule::isBiggerThan(const CardFace& a, const CardFace& b)
{
    if (a.joker && b.joker) return false;
    if (a.joker) return true;
    if (b.joker) return false;
    if (a.num != b.num) {
        if (a.num == CardNum_A) return true;
        if (b.num == CardNum_A) return false;
        return a.num > b.num;
    }
    return a.suit > b.suit;
}

PokerHand PokerHandRule::handOfSortedLine(const CardFace& a, const CardFace& b, const CardFace& c)
{
    if (a.blank || b.blank || c.blank) return PokerHand_None;
    // Each test only raises the hand from the ranks below it.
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
    // Tested before three of a kind, whose guard then fails. A 5 with two jokers passes every test
    // and stays a straight flush.
    if (straight && flush && hand <= 4) hand = PokerHand_StraightFlush;
    if (isThreeOfAKind(a, b, c) && hand <= 3) hand = PokerHand_ThreeOfAKind;
    return static_cast<PokerHand>(hand);
}

PokerHand PokerHandRule::handOfLine(CardFace a, CardFace b, CardFace c)
{
    CardFace line[3] = {a, b, c};
    // The deck's bubble sort, on three faces.
    for (int i = 2; i >= 1; --i)
        for (int j = 0; j < i; ++j)
            if (isBiggerThan(line[j], line[j + 1])) std::swap(line[j], line[j + 1]);
    return handOfSortedLine(line[0], line[1], line[2]);
}

PokerHand PokerHandRule::handOfCards(const CardObject* a, const CardObject* b, const CardObject* c)
{
    return handOfLine(faceOf(a), faceOf(b), faceOf(c));
}
