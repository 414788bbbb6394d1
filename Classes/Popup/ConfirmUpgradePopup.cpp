#include "Popup/ConfirmUpgradePopup.h"

#include "Core/GameManager.h"
#include "Popup/GoldCostRows.h"
#include "labels/LabelTTF.h"

using namespace engine;

ConfirmUpgradePopup* ConfirmUpgradePopup::create(int cost)
{
    auto* popup = new ConfirmUpgradePopup();
    popup->_cost = cost;  // load reads it, so it is set before init
    popup->init(IDENTITY);
    popup->autorelease();
    return popup;
}

ConfirmUpgradePopup::ConfirmUpgradePopup() { _bgType = 0; }

void ConfirmUpgradePopup::load()
{
    MZConfirmationPopup::load();
    setTitle("魔神升級");
    for (const auto& [text, y] : {std::pair{"升級魔神需要以下金額", 80.0f}, std::pair{"你確定要把魔神升級嗎？", -50.0f}}) {
        LabelTTF* line = LabelTTF::create(text, "Arial", 19);
        line->setColor(Color3B::BLACK);
        line->setPosition(Vec2(0, y));
        addChild(line);
    }
    LabelTTF* gold = addGoldCostRows(this, "升級需要", _cost);
    if (_cost > GameManager::sharedManager()->getGoldCnt()) refuseForShortGold(gold, _confirmItem.get());
}
