#include "Deck/LineHandTable.h"

CardFace LineHandTable::faceOfKey(int key)
{
    if (key < kPotionKey) return {key / 4, key % 4, false, false};
    return {CardNum_None, CardSuit_None, key == kJokerKey, key == kBlankKey};
}

LineHandTable::Entries LineHandTable::build()
{
    Entries entries{};
    for (int a = 0; a < kFaceCount; ++a)
        for (int b = 0; b < kFaceCount; ++b)
            for (int c = 0; c < kFaceCount; ++c)
                entries[indexOf(a, b, c)] =
                    static_cast<uint8_t>(PokerHandRule::handOfLine(faceOfKey(a), faceOfKey(b), faceOfKey(c)));
    return entries;
}
