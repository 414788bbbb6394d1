/*
 * Fills the confirmation popup with the sale total and passes the sale on to the delegate. The
 * total is read from GameManager once, in load, so the text keeps the figure of that moment.
 * buttonPressed takes the OK press before the base class can see it and leaves other presses to
 * the base.
 */
#include "Popup/SellItemPopup.h"

#include "Core/GameManager.h"
#include "Core/LanguageManager.h"
#include "Core/Utilities.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "labels/LabelTTF.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
// The text's first "%d" takes the number; the text is never used as a format,
// so a stray "%s" in the language data prints as it stands.
std::string withNumber(std::string text, int number)
{
    const size_t at = text.find("%d");
    // The 2 is the length of "%d": "Get %d gold" with 250 becomes "Get 250 gold". Text without the
    // mark is returned unchanged.
    if (at != std::string::npos) text.replace(at, 2, std::to_string(number));
    return text;
}
}  // namespace

SellItemPopup* SellItemPopup::create() { return createAutoreleased<SellItemPopup>(IDENTITY); }

SellItemPopup::SellItemPopup()
{
    _bgType = 0;
    preloadSpriteSheet("common_images.plist");
}

void SellItemPopup::load()
{
    MZConfirmationPopup::load();
    LanguageManager* texts = LanguageManager::sharedManager();
    setTitle(texts->getLocalizedStringByKey(MessageKey_SellItemTitle)->getCString());
    Sprite* coin = frameSpriteOrEmpty("icon/common_icon_coin.png");
    coin->setPosition(Vec2(0, 50));
    addChild(coin);
    const std::string body = withNumber(texts->getLocalizedStringByKey(MessageKey_SellItemBody)->getString(),
                                        GameManager::sharedManager()->getItemTotSoldGold());
    LabelTTF* label = LabelTTF::create(body, "Arial", 18);
    label->setColor(Color3B::BLACK);
    label->setPosition(Vec2(0, -20));
    addChild(label);
}

bool SellItemPopup::buttonPressed(Ref* sender)
{
    if (_confirmItem && sender == _confirmItem.get()) {
        // The cast gives null for a missing delegate or one of another type; then nothing is sold,
        // but the popup still closes.
        if (auto* room = dynamic_cast<PlayerSettingLayer*>(getPopupDelegate())) room->sellItem();
        triggerClose();
        return true;
    }
    return MZConfirmationPopup::buttonPressed(sender);
}
