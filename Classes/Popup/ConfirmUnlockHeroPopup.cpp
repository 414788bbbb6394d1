/*
 * Takes title and body from the language data by key and adds them after the base load; they are
 * looked up once, when load runs.
 */
#include "Popup/ConfirmUnlockHeroPopup.h"

#include "Core/LanguageManager.h"
#include "Popup/PopupLabels.h"

ConfirmUnlockHeroPopup* ConfirmUnlockHeroPopup::create() { return engine::createAutoreleased<ConfirmUnlockHeroPopup>(IDENTITY); }

void ConfirmUnlockHeroPopup::load()
{
    MZConfirmationPopup::load();
    LanguageManager* texts = LanguageManager::sharedManager();
    setTitle(texts->getLocalizedStringByKey(MessageKey_HeroUnlockTitle)->getCString());
    PopupLabels::black(texts->getLocalizedStringByKey(MessageKey_HeroUnlockBody)->getString(), 15, engine::Vec2(0, 12), this);
}
