/*
 * Fills the base confirmation with a localized title, a warning icon above the centre and a black
 * body text below it, all placed once in load.
 */
#include "Popup/ConfirmExitBattlePopup.h"

#include "Core/LanguageManager.h"
#include "Core/Utilities.h"
#include "labels/LabelTTF.h"
#include "sprites/Sprite.h"

using namespace engine;

ConfirmExitBattlePopup* ConfirmExitBattlePopup::create() { return createAutoreleased<ConfirmExitBattlePopup>(IDENTITY); }

ConfirmExitBattlePopup::ConfirmExitBattlePopup()
{
    _bgType = 0;
    // Preloaded here because load asks for the warning icon by its frame name, so its sheet has to
    // be requested before load runs.
    preloadSpriteSheet("common_images.plist");
}

void ConfirmExitBattlePopup::load()
{
    MZConfirmationPopup::load();
    LanguageManager* texts = LanguageManager::sharedManager();
    setTitle(texts->getLocalizedStringByKey(MessageKey_GiveUpTitle)->getCString());
    Sprite* icon = frameSpriteOrEmpty("icon/common_icon_warning.png");
    icon->setPosition(Vec2(0, 50));
    addChild(icon);
    LabelTTF* body = LabelTTF::create(texts->getLocalizedStringByKey(MessageKey_GiveUpBody)->getString(), "Arial", 15);
    body->setColor(Color3B::BLACK);
    body->setPosition(Vec2(0, -20));
    addChild(body);
}
