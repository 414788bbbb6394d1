/*
 * Shows three reward amounts on a notice, one bar for each currency. load builds the title, text
 * and bars through addRewardBar and keeps the three amount labels, and resetReward later writes
 * the real numbers into them.
 */
#include "Popup/DungeonAllClearRewardPopup.h"

#include <string>

#include "Core/LanguageManager.h"
#include "UIElement/MZBar.h"
#include "base/Log.h"
#include "labels/LabelTTF.h"
#include "sprites/Sprite.h"

using namespace engine;

DungeonAllClearRewardPopup* DungeonAllClearRewardPopup::create()
{
    return createAutoreleased<DungeonAllClearRewardPopup>(IDENTITY);
}

DungeonAllClearRewardPopup::DungeonAllClearRewardPopup()
{
    _bgType = 0;
    preloadSpriteSheet("reward.plist");
}

DungeonAllClearRewardPopup::~DungeonAllClearRewardPopup()
{
    _gemLabel = nullptr;
    _goldLabel = nullptr;
    _friendPointLabel = nullptr;
}

void DungeonAllClearRewardPopup::load()
{
    MZNoticePopup::load();
    // Centres the close button horizontally, keeping the height the base notice gave it.
    if (_closeItem) _closeItem->setPositionX(0);
    LanguageManager* texts = LanguageManager::sharedManager();
    setTitle(texts->getLocalizedStringByKey(MessageKey_DungeonClear_Title)->getCString());
    LabelTTF* body = LabelTTF::create(texts->getLocalizedStringByKey(MessageKey_DungeonClear_Body)->getString(), "Arial", 16);
    body->setColor(Color3B::BLACK);
    body->setPosition(Vec2(0, 90));
    addChild(body);
    _gemLabel = addRewardBar(45, "common_currency_gem_s.png");
    _goldLabel = addRewardBar(-5, "common_currency_coin_s.png");
    _friendPointLabel = addRewardBar(-55, "common_currency_fdpoint_s.png");
}

// Builds one bar at the given height and returns its amount label, which the bar holds as a child
// and load keeps for resetReward. A missing icon is logged and the amount is still shown.
LabelTTF* DungeonAllClearRewardPopup::addRewardBar(float y, const char* iconFrame)
{
    Node* holder = MZBar::create(MZBarType_Info2, kBarWidth);
    if (!holder) holder = Node::create();  // the bar's pictures are missing: the amounts still show
    holder->setPosition(Vec2(0, y));
    addChild(holder);
    if (Sprite* icon = Sprite::createWithSpriteFrameName(iconFrame)) {
        icon->setAnchorPoint(Vec2(1, 0.5f));
        // The icon is anchored at its right edge, so with a bar 200 wide it ends at x 90, ten
        // short of the bar's end.
        icon->setPosition(Vec2(kBarWidth / 2 - 10, 0));
        holder->addChild(icon);
    } else {
        log("DungeonAllClearRewardPopup: no icon frame %s", iconFrame);
    }
    LabelTTF* amount = LabelTTF::create("0", "Arial", 16);
    amount->setColor(Color3B::BLACK);
    holder->addChild(amount);
    return amount;
}

// Labels exist only once load has run; before that the call changes nothing and the amounts start
// at "0".
void DungeonAllClearRewardPopup::resetReward(int gems, int gold, int friendPoints)
{
    if (_gemLabel) _gemLabel->setString(std::to_string(gems));
    if (_goldLabel) _goldLabel->setString(std::to_string(gold));
    if (_friendPointLabel) _friendPointLabel->setString(std::to_string(friendPoints));
}
