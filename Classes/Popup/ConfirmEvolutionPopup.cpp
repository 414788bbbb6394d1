/*
 * Builds the evolution question: create stores the cost and the two levels, and load lays out the
 * gold rows, adds the level warning when it applies and last decides whether to refuse.
 */
#include "Popup/ConfirmEvolutionPopup.h"

#include "Core/GameManager.h"
#include "Popup/GoldCostRows.h"
#include "base/Log.h"
#include "labels/LabelTTF.h"

using namespace engine;

ConfirmEvolutionPopup* ConfirmEvolutionPopup::create(int cost, int maxLevel, int level)
{
    auto* popup = new ConfirmEvolutionPopup();
    // load reads them, so they are set before init
    popup->_cost = cost;
    popup->_maxLevel = maxLevel;
    popup->_level = level;
    popup->init(IDENTITY);
    popup->autorelease();
    return popup;
}

ConfirmEvolutionPopup::ConfirmEvolutionPopup() { _bgType = 0; }

void ConfirmEvolutionPopup::load()
{
    MZConfirmationPopup::load();
    setTitle("魔神進化");
    addGoldConfirmationLines(this, "進化魔神需要以下金額", "你確定要把魔神進化嗎？");
    LabelTTF* gold = addGoldCostRows(this, "進化需要", _cost);
    const bool levelShort = _level < _maxLevel;
    if (levelShort) {
        LabelTTF* warning = LabelTTF::create(formatString("等級不足！需要等級%d", _maxLevel), "Arial", 15);
        warning->setColor(Color3B(255, 0, 0));
        warning->setPosition(Vec2(0, -69));
        addChild(warning);
    }
    // Reaching a limit exactly passes: level 30 of 30 with 500 gold for a cost of 500 is not
    // refused. One call serves both causes, so a card short of its level is refused even with gold
    // to spare.
    if (levelShort || _cost > GameManager::sharedManager()->getGoldCnt()) refuseForShortGold(gold, _confirmItem.get());
}
