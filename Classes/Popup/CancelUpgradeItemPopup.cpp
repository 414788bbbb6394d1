/*
 * Shows one localized warning both as title and as body, with an icon between them. A confirm
 * press is passed to the card room acting as delegate, which does the actual clearing; other
 * presses go to the base class.
 */
#include "Popup/CancelUpgradeItemPopup.h"

#include "Core/LanguageManager.h"
#include "Core/Utilities.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "labels/LabelTTF.h"
#include "sprites/Sprite.h"

using namespace engine;

CancelUpgradeItemPopup* CancelUpgradeItemPopup::create() { return createAutoreleased<CancelUpgradeItemPopup>(IDENTITY); }

CancelUpgradeItemPopup::CancelUpgradeItemPopup()
{
    _bgType = 0;
    preloadSpriteSheet("common_images.plist");
}

void CancelUpgradeItemPopup::load()
{
    MZConfirmationPopup::load();
    const std::string text = LanguageManager::sharedManager()->getLocalizedStringByKey(MessageKey_CancelUpgradeItem)->getString();
    setTitle(text.c_str());
    const float height = getContentSize().height;
    Sprite* icon = frameSpriteOrEmpty("icon/common_icon_warning.png");
    icon->setPosition(Vec2(0, height / 2 - 75));
    addChild(icon);
    LabelTTF* body = LabelTTF::create(text, "Arial", 15);
    body->setColor(Color3B::BLACK);
    // Hangs the text 50 below the icon's lower edge: at a popup height of 300 the icon sits at y
    // 75, and a 40 high icon puts the text at 5.
    body->setPosition(Vec2(0, icon->getPositionY() - icon->getContentSize().height / 2 - 50));
    addChild(body);
}

bool CancelUpgradeItemPopup::buttonPressed(Ref* sender)
{
    if (_confirmItem && sender == _confirmItem.get()) {
        // With no delegate, or one of another type, the cast gives null and the popup closes
        // without clearing anything.
        if (auto* room = dynamic_cast<PlayerSettingLayer*>(getPopupDelegate())) room->unequipUpgradingItem();
        triggerClose();
        return true;
    }
    return MZConfirmationPopup::buttonPressed(sender);
}
