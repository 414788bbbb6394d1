#include "Popup/RewardPopup.h"

#include "Popup/ShopHelpers.h"
#include "Tools/Popup/RQPopupAnimationPop.h"

using namespace engine;

RewardPopup* RewardPopup::create(RewardItemObject* item)
{
    auto* popup = new RewardPopup();
    popup->setRewardItem(item ? item : RewardItemObject::create());  // before init: load reads it
    popup->init(IDENTITY);
    popup->autorelease();
    return popup;
}

RewardPopup::RewardPopup() { _bgType = 5; }

RewardPopup::~RewardPopup() { _rewardItem = nullptr; }

MZMenuItem* RewardPopup::initCloseItem()
{
    MZMenuItem* item = makeButton(MZMenuItemType_LongGreen, nullptr, Vec2(0, -getContentSize().height / 2 + 35));
    item->setLabelText("確定", 20);
    return item;
}

void RewardPopup::load()
{
    MZPopup::load();
    setAnimation(RQPopupAnimationPop::create());
    String* text = _rewardItem->getRewardText();
    addShopLabel(this, text ? text->getCString() : "你得到了", 15, 0, 42);
}

bool RewardPopup::buttonPressed(Ref* sender)
{
    MZPopup::buttonPressed(sender);
    return false;
}
