/*
 * Offers a paid revive against a countdown, then shows the defeat. showFinished() starts the
 * updates and handle() counts countdownTime down; when it runs out, changeToConfirmLoseLayout()
 * replaces the first layout with the second. The revive button stops the count and either pays and
 * hides the popup or shows the gem notice, after which popupFinishHide() resumes the count.
 * confirmLoseLayer doubles as the mark that the second layout has been reached, and no count
 * starts again after that.
 */
#include "Popup/GameLosePopup.h"

#include <cmath>
#include <cstdio>

#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "GamePopupManager.h"
#include "InGame/InGameLayer.h"
#include "Popup/InsufficientGemNoticePopup.h"
#include "Tools/ServerManager.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/MoveTo.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "labels/LabelBMFont.h"
#include "labels/LabelTTF.h"
#include "menus/Menu.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/LayerColor.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
Sprite* frameSprite(const char* name, const Vec2& position)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName(name);
    // A missing frame is logged and replaced by an empty sprite, so callers can use the result
    // without a null check.
    if (!sprite) {
        log("GameLosePopup: no frame %s", name);
        sprite = Sprite::create();
    }
    sprite->setPosition(position);
    return sprite;
}
}  // namespace

GameLosePopup* GameLosePopup::create() { return createAutoreleased<GameLosePopup>(IDENTITY); }

GameLosePopup::GameLosePopup()
{
    _bgType = Background_None;
    preloadSpriteSheet("common_images.plist");
    preloadSpriteSheet("battle.plist");
}

GameLosePopup::~GameLosePopup() { unscheduleUpdate(); }

void GameLosePopup::beforeLoad()
{
    MZPopup::beforeLoad();
    // The layer spans 1000 by 1000 points from its corner at (-500, -500), so the popup's origin
    // is at its middle. It is added before load() adds anything, which keeps it behind the layout.
    dimLayer = LayerColor::create(Color4B(0, 0, 0, 200), 1000, 1000);
    dimLayer->setAnchorPoint(Vec2(0.5f, 0.5f));
    dimLayer->setPosition(Vec2(-500, -500));
    addChild(dimLayer.get());
}

void GameLosePopup::load()
{
    MZPopup::load();
    buildReviveLayout();
}

void GameLosePopup::buildReviveLayout()
{
    // The text, countdown and gem parts are children of this layer and vanish with it in one step.
    // The revive button belongs to _menu and has to be hidden separately.
    reviveLayer = Layer::create();
    reviveLayer->setPosition(Vec2(0, 0));
    addChild(reviveLayer.get());
    char text[96];
    std::snprintf(text, sizeof(text), "勝利就在眼前\n用%d    復活吧！", kRevivePrice);
    reviveTextLabel = LabelTTF::create(text, "Arial", 16);
    reviveTextLabel->setHorizontalAlignment(TextHAlignment::Center);
    reviveTextLabel->setPosition(Vec2(0, -50));
    reviveLayer->addChild(reviveTextLabel.get());
    countdownLabel = LabelBMFont::create("03:00", "lose_countdown_numbers.fnt", 200, TextHAlignment::Center);
    // Without the font there is no label, but the time still runs; showCountdown() skips the null
    // label.
    if (countdownLabel) {
        countdownLabel->setPosition(Vec2(0, 0));
        reviveLayer->addChild(countdownLabel.get());
    }
    // 19 left of and 10 below the text, where the price's gap is.
    reviveGemIcon = frameSprite("common_currency_gem_s.png", reviveTextLabel->getPosition() + Vec2(-19, -10));
    reviveLayer->addChild(reviveGemIcon.get());
    addGemBalance();
    reviveButton = MZMenuItem::create(MZMenuItemType_MidGreen, this, sel_menu(GameLosePopup::onButton));
    reviveButton->setLabelText("立即復活", 18);
    // The text is at (0, -50), so the button ends up at (0, -105).
    reviveButton->setPosition(reviveTextLabel->getPosition() + Vec2(0, -55));
    _menu->addChild(reviveButton.get());
}

// The balance of the moment the popup is built, in a badge near the top.
void GameLosePopup::addGemBalance()
{
    const Vec2 place(98, 257);
    gemBalanceBadge = frameSprite("battle_lose_popup_show_gem.png", place);
    reviveLayer->addChild(gemBalanceBadge.get());
    Sprite* icon = frameSprite("common_currency_gem_s.png", place);
    // This puts the icon at the badge's right end. With a badge 80 wide and an icon 20 wide, x is
    // 40 + 98 - 3 - 8 = 127, while the badge ends at 138.
    icon->setPositionX(gemBalanceBadge->getContentSize().width / 2 + place.x - 3 - icon->getContentSize().width * 0.4f);
    reviveLayer->addChild(icon);
    char text[48];
    std::snprintf(text, sizeof(text), "你擁有%d", GameManager::sharedManager()->getMagicGem());
    gemBalanceLabel = LabelTTF::create(text, "Arial", 13);
    gemBalanceLabel->setHorizontalAlignment(TextHAlignment::Center);
    gemBalanceLabel->setPosition(Vec2(90, 257));
    reviveLayer->addChild(gemBalanceLabel.get());
}

void GameLosePopup::showFinished()
{
    MZPopup::showFinished();
    // The count starts only when the popup is fully shown, and not at all if
    // showConfirmLoseLayout() has already built the second layout.
    if (!confirmLoseLayer) scheduleUpdate();
}

void GameLosePopup::showCountdown(const char* text)
{
    if (countdownLabel) countdownLabel->setString(text);
}

void GameLosePopup::handle(float dt)
{
    // The step that uses up the time only shows zero; the change of layout starts on the step
    // after it.
    if (countdownTime <= 0) {
        showCountdown("00.00");
        // Stopping the updates here keeps the delayed change from being started again on each
        // further step.
        unscheduleUpdate();
        if (reviveLayer)
            reviveLayer->runAction(Sequence::create(DelayTime::create(kLayoutDelay),
                                                    CallFunc::create([this] { changeToConfirmLoseLayout(); })));
        return;
    }
    // A step taken while the popup is not enabled (showing or hiding) counts nothing and shows nothing.
    if (!getIsEnabled()) return;
    countdownTime -= dt;
    if (countdownTime <= 0) {
        showCountdown("00.00");
        return;
    }
    // Both parts are cut off, not rounded: 2.5 seconds give 2 and 50, shown as "02.50". The
    // hundredths thus stay below 100.
    const int seconds = static_cast<int>(std::floor(countdownTime));
    const int hundredths = static_cast<int>((countdownTime - static_cast<float>(seconds)) * 100);
    char text[16];
    std::snprintf(text, sizeof(text), "%02d.%02d", seconds, hundredths);
    showCountdown(text);
}

// The count goes on from the remaining countdownTime; nothing is reset.
void GameLosePopup::ContinueCount() { scheduleUpdate(); }

bool GameLosePopup::buttonPressed(Ref* sender)
{
    if (reviveButton && sender == reviveButton.get()) {
        MZPopup::buttonPressed(sender);
        // The count stops before the payment is tried, so the time cannot run out while the gem
        // notice is open.
        unscheduleUpdate();
        revive();
        return true;
    }
    if (confirmLoseButton && sender == confirmLoseButton.get()) {
        // The flag is set before the close begins, so popupFinishHide() cannot restart the count
        // from then on.
        loseConfirmed = true;
        triggerClose();
        return true;
    }
    return MZPopup::buttonPressed(sender);
}

void GameLosePopup::revive()
{
    // The payment decides everything else: only when it succeeds are the battle and the server
    // told about the revive.
    if (GameManager::sharedManager()->paidMagicGem(kRevivePrice)) {
        // The battle layer learns first that the popup goes for a revive, so its close never ends the battle.
        InGameLayer* battle = dynamic_cast<InGameLayer*>(getPopupDelegate());
        if (!battle) battle = GameLayerFlowController::sharedManager()->_inGameLayer;
        if (battle) battle->popupButtonOnclik();
        ServerManager::sharedManager()->inGame_revive();
        hide();
        return;
    }
    // A popup without a parent carries the notice itself. Passing this popup as delegate is what
    // leads back to popupFinishHide() when the notice closes.
    Node* parent = getParent() ? getParent() : static_cast<Node*>(this);
    GamePopupManager::sharedInstance()->showPopup(InsufficientGemNoticePopup::create(), nullptr, parent, getZOrder(), this);
}

void GameLosePopup::popupFinishHide(RQPopup*)
{
    if (loseConfirmed || confirmLoseLayer) return;
    ContinueCount();
}

void GameLosePopup::showConfirmLoseLayout()
{
    // The remaining time is dropped, as this path skips the revive offer.
    countdownTime = 0;
    changeToConfirmLoseLayout();
}

void GameLosePopup::changeToConfirmLoseLayout()
{
    // Both the delayed action and showConfirmLoseLayout() can lead here; the second call must not
    // build another board.
    if (confirmLoseLayer) return;
    unscheduleUpdate();
    // This may run from an action of reviveLayer itself. The member still holds the layer after
    // its removal, so it is not destroyed in the middle of its own action.
    if (reviveLayer) reviveLayer->removeFromParentAndCleanup(true);
    if (reviveButton) reviveButton->setVisible(false);
    confirmLoseLayer = Layer::create();
    confirmLoseLayer->setPosition(Vec2(0, 0));
    addChild(confirmLoseLayer.get());

    // The text starts 100 points beyond the window's height and drops to y 35 within one second.
    loseTextSprite = frameSprite("battle_lose_text.png", Vec2(0, Director::getInstance()->getWinSize().height + 100));
    confirmLoseLayer->addChild(loseTextSprite.get());
    loseTextSprite->runAction(MoveTo::create(1.0f, Vec2(0, 35)));

    confirmLoseBoard = Sprite::create("popup/popup_small.png");
    // With an empty sprite the board's size is zero, but the label and button are still built, so
    // the defeat can be confirmed.
    if (!confirmLoseBoard) confirmLoseBoard = Sprite::create();
    const Size board = confirmLoseBoard->getContentSize();
    // The board's upper edge lies at y -20: with a height of 200 its centre is at -120 and it
    // reaches down to -220.
    confirmLoseBoard->setPosition(Vec2(0, -board.height / 2 - 20));
    confirmLoseBoard->setScale(0);
    confirmLoseLayer->addChild(confirmLoseBoard.get());
    // The board waits one second at scale 0 until the text has arrived, then grows to full size in
    // 0.2 seconds.
    confirmLoseBoard->runAction(Sequence::create(DelayTime::create(1.0f), ScaleTo::create(0.2f, 1.0f)));

    confirmLoseLabel = LabelTTF::create("戰鬥失敗...升級再戰吧！", "Arial", 18);
    confirmLoseLabel->setColor(Color3B::BLACK);
    // Children of the board are measured from its lower left corner, so half its size is the
    // middle; the label is 30 above it and the button 30 below.
    confirmLoseLabel->setPosition(Vec2(board.width / 2, board.height / 2 + 30));
    confirmLoseBoard->addChild(confirmLoseLabel.get());
    // The board has a menu of its own, so the button grows together with it.
    confirmLoseMenu = Menu::create();
    confirmLoseMenu->setPosition(Vec2(0, 0));
    confirmLoseBoard->addChild(confirmLoseMenu.get());
    confirmLoseButton = MZMenuItem::create(MZMenuItemType_MidGreen, this, sel_menu(GameLosePopup::onButton));
    confirmLoseButton->setLabelText("確定", 18);
    confirmLoseButton->setPosition(Vec2(board.width / 2 - 3, board.height / 2 - 30));
    confirmLoseMenu->addChild(confirmLoseButton.get());
}
