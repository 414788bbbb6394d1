#pragma once
#include <array>
#include <cstdint>

#include "Core/GameConstants.h"
#include "Deck/PokerHandRule.h"

// The hand of every ordered triple of card faces, answered by one load. The
// table covers the 52 cards, the joker, a card with neither number nor suit
// (the potion) and the blank; it is built on first use from PokerHandRule, so
// the rule stays the one source of truth. Faces it does not cover have no key
// and are the rule's to answer.
class LineHandTable {
public:
    static constexpr int kFaceCount = 55;
    static constexpr int kNoKey = -1;
    static constexpr int kBlankKey = 54;

    // 0..51 for number * 4 + suit, then the potion-like face, the joker, the blank; kNoKey otherwise.
    static int keyOf(const CardFace& face)
    {
        const bool numbered =
            static_cast<unsigned>(face.num) <= CardNum_K && static_cast<unsigned>(face.suit) <= CardSuit_Spade;
        if (numbered && !face.joker && !face.blank) return face.num * 4 + face.suit;
        if (face.blank) return kBlankKey;
        const bool noNumberOrSuit = face.num == CardNum_None && face.suit == CardSuit_None;
        if (face.joker) return noNumberOrSuit ? kJokerKey : kNoKey;
        return noNumberOrSuit ? kPotionKey : kNoKey;
    }

    // keyOf(PokerHandRule::faceOf(card)), read straight from the card's fields.
    static int keyOfCard(const CardObject* card)
    {
        if (card->isNullCard() || card->isBlankCard()) return kBlankKey;
        const unsigned num = static_cast<unsigned>(card->cardNum), suit = static_cast<unsigned>(card->cardSuit);
        const bool joker = card->isJokerCard();
        if (num <= CardNum_K && suit <= CardSuit_Spade && !joker) return static_cast<int>(num * 4 + suit);
        if (card->cardNum != CardNum_None || card->cardSuit != CardSuit_None) return kNoKey;
        return joker ? kJokerKey : kPotionKey;
    }

    // The hand of three cards in any order: from the table when it covers
    // their faces, else from the rule.
    static PokerHand handOfCards(const CardObject* a, const CardObject* b, const CardObject* c)
    {
        const int ka = keyOfCard(a), kb = keyOfCard(b), kc = keyOfCard(c);
        if ((ka | kb | kc) >= 0) return handOf(ka, kb, kc);
        return PokerHandRule::handOfCards(a, b, c);
    }
    // The hand of a line of three keys in any order (each 0..kFaceCount - 1).
    static PokerHand handOf(int a, int b, int c) { return static_cast<PokerHand>(entries()[indexOf(a, b, c)]); }

private:
    static constexpr int kPotionKey = 52;
    static constexpr int kJokerKey = 53;
    using Entries = std::array<uint8_t, kFaceCount * kFaceCount * kFaceCount>;

    static int indexOf(int a, int b, int c) { return (a * kFaceCount + b) * kFaceCount + c; }
    static CardFace faceOfKey(int key);
    static Entries build();
    static const Entries& entries()
    {
        static const Entries table = build();
        return table;
    }
};
