/*
 * Builds the shared draw popup with the gold type set.
 */
#include "Popup/DrawCardGoldPopup.h"

DrawCardGoldPopup* DrawCardGoldPopup::create() { return build<DrawCardGoldPopup>(LuckyDrawType_GoldDraw, IDENTITY); }
