/*
 * Turns the inherited refill popup into a plain notice: the parent lays everything out, then the
 * parts that belong to an offer are hidden and the rest reworded.
 */
#include "Popup/BeyoundUserSTAPopup.h"

#include "Core/Utilities.h"
#include "Popup/ShopHelpers.h"
#include "UIElement/MZCurrencyBox.h"

using namespace engine;

BeyoundUserSTAPopup* BeyoundUserSTAPopup::create(bool) { return build<BeyoundUserSTAPopup>(false, IDENTITY); }

void BeyoundUserSTAPopup::load()
{
    // Has to come first, since the labels and the price box changed below are used without a null
    // check.
    RestoreEnergyNoticePopup::load();
    setTitle(messageText(MessageKey_BeyoundSTA_Title));
    _questionLabel->setVisible(false);
    _staminaLabel->setString(messageText(MessageKey_BeyoundSTA_Body));
    const Size& size = getContentSize();
    adjustTTFLabelLengthForChinese(_staminaLabel.get(), Size(2 * size.width / 3, size.height / 3));
    _priceBox->setVisible(false);
    if (_closeItem) _closeItem->setVisible(false);
    // Centres the confirm button now that no cancel button stands beside it.
    if (_confirmItem) _confirmItem->setPositionX(0);
}

bool BeyoundUserSTAPopup::buttonPressed(Ref*)
{
    triggerClose();
    return true;
}
