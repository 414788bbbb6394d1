/*
 * Fills a confirmation popup with a localized title and body and a gem icon, and closes it itself
 * on the confirm or close item, leaving other presses to the base class.
 */
#include "Popup/InsufficientGemNoticePopup.h"

#include "Core/LanguageManager.h"
#include "base/Log.h"

using namespace engine;

InsufficientGemNoticePopup* InsufficientGemNoticePopup::create()
{
    return createAutoreleased<InsufficientGemNoticePopup>(IDENTITY);
}

void InsufficientGemNoticePopup::load()
{
    MZConfirmationPopup::load();
    LanguageManager* texts = LanguageManager::sharedManager();
    setTitle(texts->getLocalizedStringByKey(MessageKey_NoMagicGemTitle)->getCString());
    // A missing frame costs only the icon; the title is already set and the body still follows.
    if (Sprite* icon = Sprite::createWithSpriteFrameName("icon/common_icon_gem.png")) {
        icon->setPosition(Vec2(0, 50));
        addChild(icon);
    } else {
        log("InsufficientGemNoticePopup: no icon frame icon/common_icon_gem.png");
    }
    LabelTTF* body = LabelTTF::create(texts->getLocalizedStringByKey(MessageKey_NoMagicGemBody)->getString(), "Arial", 15);
    body->setColor(Color3B::BLACK);
    body->setPosition(Vec2(0, -20));
    addChild(body);
}

bool InsufficientGemNoticePopup::buttonPressed(Ref* sender)
{
    // Each item is checked for null first, so a null sender can't match an item that does not
    // exist.
    const bool ours = (_confirmItem && sender == _confirmItem.get()) || (_closeItem && sender == _closeItem.get());
    if (!ours) return MZConfirmationPopup::buttonPressed(sender);
    triggerClose();
    return true;
}
