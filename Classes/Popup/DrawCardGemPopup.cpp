/*
 * Puts the gem prices on the shared draw popup and can narrow it to a single pulsing button.
 */
#include "Popup/DrawCardGemPopup.h"

#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "actions/TintTo.h"

using namespace engine;

DrawCardGemPopup* DrawCardGemPopup::create() { return build<DrawCardGemPopup>(LuckyDrawType_GemDraw, IDENTITY); }

void DrawCardGemPopup::load()
{
    DrawCardPopup::load();
    setCurrencyBox(CurrencyType_Gem, kSinglePrice[LuckyDrawType_GemDraw], kTenPrice[LuckyDrawType_GemDraw]);
}

void DrawCardGemPopup::setDrawEnable()
{
    if (_closeItem) _closeItem->setEnabled(false);
    _tenButton->setEnabled(false);
    // Each cycle darkens for half a second and restores full colour, and repeats until the action
    // is stopped.
    _singleButton->runAction(
        RepeatForever::create(Sequence::create(TintTo::create(0.5f, 100, 100, 100), TintTo::create(0.5f, 255, 255, 255))));
}
