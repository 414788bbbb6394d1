/*
 * Puts the friend-point prices and banner on the shared one-or-ten draw popup.
 */
#include "Popup/DrawCardFPPopup.h"

DrawCardFPPopup* DrawCardFPPopup::create() { return build<DrawCardFPPopup>(LuckyDrawType_FriendPointDraw, IDENTITY); }

void DrawCardFPPopup::load()
{
    // Must run first: setCurrencyBox needs its banner and row heights.
    DrawCardPopup::load();
    setCurrencyBox(CurrencyType_FriendPoint, kSinglePrice[LuckyDrawType_FriendPointDraw],
                   kTenPrice[LuckyDrawType_FriendPointDraw]);
}
