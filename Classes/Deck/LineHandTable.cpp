#include "Deck/LineHandTable.h"

CardFace LineHandTable::faceOfKey(int key)
{
    if (key < kPotionKey) return {key / 4, key % 4, false, false};
    return {CardNum_None, CardSuit_None, key == kJokerKey, key == kBlankKey};
}

LineHandTable::Entries LineHandTable::build()
{
    // The rule sorts a line itself, so each set of three faces is evaluated
    // once and its hand written for every order.
    Entries entries{};
    for (int a = 0; a < kFaceCount; ++a) {
        for (int b = a; b < kFaceCount; ++b) {
            for (int c = b; c < kFaceCount; ++c) {
                const auto hand =
                    static_cast<uint8_t>(PokerHandRule::handOfLine(faceOfKey(a), faceOfKey(b), faceOfKey(c)));
                for (int index : {indexOf(a, b, c), indexOf(a, c, b), indexOf(b, a, c), indexOf(b, c, a),
                                  indexOf(c, a, b), indexOf(c, b, a)})
                    entries[index] = hand;
            }
        }
    }
    return entries;
}
