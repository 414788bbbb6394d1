/*
 * Lays out the reward screen once, while the popup loads, from the bundle that create stores
 * before init. The chest group comes first, then the text, then the banners, so amounts changed in
 * the bundle later do not alter what is already on screen. A sprite frame that cannot be found is
 * logged and its piece left out, while the rest of the popup is still built. Pressing a button is
 * left to the base class.
 */
#include "Popup/RewardPopup.h"
#include "Popup/PopupLabels.h"

#include <string>
#include <vector>

#include "actions/DelayTime.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/RepeatForever.h"
#include "actions/RotateTo.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "labels/LabelTTF.h"
#include "Tools/Popup/RQPopupAnimationPop.h"

using namespace engine;

namespace {
constexpr int kRewardBackground = 5;

// Null is passed on after logging, so each caller tests the result before using it.
Sprite* frame(const char* name)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName(name);
    if (!sprite) log("RewardPopup: no frame %s", name);
    return sprite;
}

// Column by parity, rows 23 points apart with the middle row at 0.
Vec2 bannerPlace(int index, int count)
{
    const float x = count == 1 ? 0.0f : (index % 2 == 0 ? -50.0f : 50.0f);
    if (count <= 2) return Vec2(x, 0);
    // The integer division gives the index of the last row, and half of it centres the rows on 0.
    // With 5 banners rows is 1, so the pairs sit at y 23 and 0 and the fifth at -23 in the left
    // column; with 3 it is 0.5, giving 11.5 and -11.5.
    const float rows = static_cast<float>((count - 1) / 2) / 2.0f;
    return Vec2(x, (rows - static_cast<float>(index / 2)) * 23);
}

Action* starTwinkle()
{
    // The turns take no time and come while the star is faded out, so it reappears at 15, -15 and
    // 0 degrees without a visible jump. One round lasts 3 seconds.
    return RepeatForever::create(Sequence::create(
        {FadeOut::create(0.5f), RotateTo::create(0, 15), FadeIn::create(0.5f), FadeOut::create(0.5f),
         RotateTo::create(0, -15), FadeIn::create(0.5f), FadeOut::create(0.5f), RotateTo::create(0, 0),
         FadeIn::create(0.5f)}));
}
}  // namespace

RewardPopup* RewardPopup::create(RewardItemObject* item)
{
    auto* popup = new RewardPopup();
    popup->_rewardItem = item ? item : RewardItemObject::create();  // before init: the build reads it
    popup->init(IDENTITY);
    popup->autorelease();
    return popup;
}

RewardPopup::RewardPopup()
{
    _bgType = kRewardBackground;
    // The constructor runs before init, so the sheet is requested before load looks up its frames.
    preloadSpriteSheet("reward.plist");
}

RewardPopup::~RewardPopup()
{
    _rewardItem = nullptr;
    _chest = nullptr;
    _bannerNode = nullptr;
}

MZMenuItem* RewardPopup::initCloseItem()
{
    MZMenuItem* ok = makeButton(MZMenuItemType_LongGreen, nullptr, Vec2(0, -getContentSize().height / 2 + 35));
    ok->setLabelText("確定", 20);
    return ok;
}

void RewardPopup::load()
{
    MZPopup::load();
    setAnimation(RQPopupAnimationPop::create());
    addChest();
    // setRewardText accepts null, hence the fallback to the default line.
    const std::string text = _rewardItem->getRewardText() ? _rewardItem->getRewardText()->getString() : "你得到了";
    PopupLabels::black(text, 15, Vec2(0, 42), this);
    addBanners();
}

void RewardPopup::addChest()
{
    _chest = frame("reward_treasure.png");
    if (!_chest) return;
    _chest->setPosition(Vec2(0, getContentSize().height / 2 + 30));
    addChild(_chest.get());
    // The glow, star and banner are children of the chest, so their positions count from its lower
    // left corner, not from the popup's middle.
    const Size chest = _chest->getContentSize();
    if (Sprite* glow = frame("reward_treasure_glow.png")) {
        glow->setPosition(Vec2(chest.width / 2, chest.height / 2 + 45));
        glow->runAction(RepeatForever::create(Sequence::create(FadeOut::create(2), DelayTime::create(0.5f),
                                                               FadeIn::create(2), DelayTime::create(0.5f))));
        _chest->addChild(glow);
    }
    if (Sprite* star = frame("reward_treasure_star.png")) {
        star->setPosition(Vec2(chest.width / 2, chest.height / 2 + 20));
        star->runAction(starTwinkle());
        _chest->addChild(star);
    }
    if (Sprite* banner = frame("reward_congra_banner.png")) {
        banner->setPosition(Vec2(chest.width / 2, 20));
        _chest->addChild(banner);
    }
}

void RewardPopup::addBanners()
{
    const RewardItemObject* item = _rewardItem.get();
    // The order here is the order on screen. Kinds with nothing received are skipped and the rest
    // close up: with only 10 friend points and 500 gold, the points go left and the gold right.
    const struct {
        const char* icon;
        int amount;
    } kinds[] = {
        {"reward_icon_gem.png", item->getGem()},
        {"reward_icon_point.png", item->getFriendPoint()},
        {"reward_icon_gold.png", item->getGold()},
        {"reward_icon_card.png", static_cast<int>(item->getDevilCardArray()->count())},
        {"reward_icon_material.png", static_cast<int>(item->getElementCardArray()->count())},
    };
    std::vector<Sprite*> banners;
    for (const auto& kind : kinds)
        if (kind.amount > 0)
            if (Sprite* banner = initRewardBanner(kind.icon, kind.amount)) banners.push_back(banner);
    _bannerNode = Node::create();
    _bannerNode->setPosition(Vec2(0, -10));
    addChild(_bannerNode.get());
    // Places depend on the final number of banners, so they are set only after all of them have
    // been made.
    const int count = static_cast<int>(banners.size());
    for (int i = 0; i < count; ++i) {
        banners[static_cast<size_t>(i)]->setPosition(bannerPlace(i, count));
        _bannerNode->addChild(banners[static_cast<size_t>(i)]);
    }
}

Sprite* RewardPopup::initRewardBanner(const char* iconFrame, int amount)
{
    // The box is the one piece a banner cannot do without; when only the icon is missing, the
    // amount still shows.
    Sprite* box = frame("reward_amount_box.png");
    if (!box) return nullptr;
    const Size size = box->getContentSize();
    if (Sprite* icon = frame(iconFrame)) {
        icon->setPosition(Vec2(10, size.height / 2));
        box->addChild(icon);
    }
    LabelTTF* label = LabelTTF::create(std::to_string(amount), "Arial", 15);
    // Anchored at its right edge, so longer amounts grow to the left and stay 10 points inside the
    // box.
    label->setAnchorPoint(Vec2(1, 0.5f));
    label->setPosition(Vec2(size.width - 10, size.height / 2));
    box->addChild(label);
    return box;
}

bool RewardPopup::buttonPressed(Ref* sender)
{
    MZPopup::buttonPressed(sender);
    return false;
}
