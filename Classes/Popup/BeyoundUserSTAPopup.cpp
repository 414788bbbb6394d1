#include "Popup/BeyoundUserSTAPopup.h"

#include "Core/LanguageManager.h"

using namespace engine;

BeyoundUserSTAPopup* BeyoundUserSTAPopup::create(bool) { return createAutoreleased<BeyoundUserSTAPopup>(IDENTITY); }

void BeyoundUserSTAPopup::load()
{
    MZNoticePopup::load();
    LanguageManager* texts = LanguageManager::sharedManager();
    setTitle(texts->getLocalizedStringByKey(MessageKey_BeyoundSTA_Title)->getCString());
    setBody(texts->getLocalizedStringByKey(MessageKey_BeyoundSTA_Body)->getString());
}
