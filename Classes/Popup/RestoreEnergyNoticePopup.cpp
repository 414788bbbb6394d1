#include "Popup/RestoreEnergyNoticePopup.h"

#include "Core/LanguageManager.h"

using namespace engine;

RestoreEnergyNoticePopup* RestoreEnergyNoticePopup::create(bool fromShop)
{
    auto* popup = new RestoreEnergyNoticePopup();
    popup->_fromShop = fromShop;  // load reads it
    popup->init(IDENTITY);
    popup->autorelease();
    return popup;
}

void RestoreEnergyNoticePopup::load()
{
    MZConfirmationPopup::load();
    LanguageManager* texts = LanguageManager::sharedManager();
    setTitle(texts->getLocalizedStringByKey(_fromShop ? MessageKey_STARecoverTitle : MessageKey_NoSTATitle)->getCString());
    LabelTTF* question =
        LabelTTF::create(_fromShop ? "需要用魔晶石來恢復滿體力嗎？" : "你的體力不足，需要恢復體力嗎？", "Arial", 13);
    question->setColor(Color3B::BLACK);
    question->setPosition(Vec2(0, 0));
    addChild(question);
}
