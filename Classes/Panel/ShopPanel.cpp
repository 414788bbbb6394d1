/*
 * Builds five picture buttons, preferring patched images over the built-in frames, and opens a
 * popup over the page for each tap. buttonPressed() picks the popup by the sender's pointer, and
 * showOverPage() makes the page its delegate, so each closing comes back through
 * popupFinishHide(), which brings up the next one waiting. The tutorial ties in at three points: a
 * flash that locks the other buttons, the tap on the gem draw that lifts the lock, and the closing
 * of certain popups. The tutorial methods use the buttons directly and so need load() to have run.
 */
#include "Panel/ShopPanel.h"

#include "Core/GameManager.h"
#include "GamePopupManager.h"
#include "Panel/DrawCardPanel.h"
#include "Popup/DrawCardFPPopup.h"
#include "Popup/DrawCardGemPopup.h"
#include "Popup/ExtendInventoryNoticePopup.h"
#include "Popup/RestoreEnergyNoticePopup.h"
#include "Popup/ShopHelpers.h"
#include "Popup/SimpleNoticePopup.h"
#include "Popup/StoreExchangeCenterPopup.h"
#include "Tutorial/TutorialManager.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "actions/TintTo.h"
#include "menus/Menu.h"
#include "menus/MenuItemSprite.h"
#include "platform/FileUtils.h"
#include "sprites/Sprite.h"
#include "textures/TextureCache.h"

using namespace engine;

ShopPanel* ShopPanel::create() { return createAutoreleased<ShopPanel>(IDENTITY); }

ShopPanel::ShopPanel()
{
    _bgType = 7;
    preloadSpriteSheet("shop.plist");
}

ShopPanel::~ShopPanel()
{
    _exchangePicture = _gemDrawPicture = _friendPointDrawPicture = _backpackPicture = _staminaPicture = nullptr;
    _gemDrawButton = _friendPointDrawButton = _backpackButton = _staminaButton = _exchangeButton = nullptr;
}

Texture2D* ShopPanel::getTextureFormDLPatch(const char* fileName)
{
    FileUtils* files = FileUtils::getInstance();
    // Joined without a separator, so the writable path has to end in one.
    const std::string path = files->getWritablePath() + fileName;
    // A missing patch is the normal case and is settled here, before the texture cache is asked to
    // load anything.
    if (!files->isFileExist(path)) return nullptr;
    return TextureCache::getInstance()->addImage(path);
}

// Tries three sources in turn: the patched file, then the built-in frame under "home/", then an
// empty sprite. The result is therefore never null, and load() can measure and place it unchecked.
// For "shop_home_item_energy.png" the built-in frame is "home/shop_home_item_energy.png".
Sprite* ShopPanel::makePicture(const char* fileName)
{
    Sprite* picture = nullptr;
    if (Texture2D* patched = getTextureFormDLPatch(fileName)) picture = Sprite::createWithTexture(patched);
    if (!picture) picture = Sprite::createWithSpriteFrameName(std::string("home/") + fileName);
    return picture ? picture : Sprite::create();
}

MenuItemSprite* ShopPanel::makeButton(Sprite* picture, const Vec2& position)
{
    MenuItemSprite* button = MenuItemSprite::create(picture, nullptr, this, sel_menu(ShopPanel::onButton));
    button->setPosition(position);
    // Joining the menu is what lets the button receive touches; the picture itself only serves as
    // its normal face.
    _menu->addChild(button);
    return button;
}

void ShopPanel::load()
{
    MZPopup::load();
    // All pictures are made before the buttons, because the bottom row needs the friend-point
    // picture's width before its button exists.
    _exchangePicture = makePicture("shop_home_item_exchange.png");
    _gemDrawPicture = makePicture("shop_home_item_draw_gem.png");
    _friendPointDrawPicture = makePicture("shop_home_item_draw_hp.png");
    _backpackPicture = makePicture("shop_home_item_backpack.png");
    _staminaPicture = makePicture("shop_home_item_energy.png");
    _exchangeButton = makeButton(_exchangePicture.get(), Vec2(0, 150));
    _gemDrawButton = makeButton(_gemDrawPicture.get(), Vec2(0, -70));
    _backpackButton = makeButton(_backpackPicture.get(), Vec2(0, -168));
    // The bottom row: 8-point gaps when the pictures are as wide.
    const float side = _backpackButton->getContentSize().width / 2 + 8 + _friendPointDrawPicture->getContentSize().width / 2;
    // With pictures 80 wide, side is 40 + 8 + 40 = 88, so the outer buttons stand at x = -88 and
    // 88. The friend-point width sets the distance on both sides, so a stamina picture of another
    // width changes only the gap on the right.
    _friendPointDrawButton = makeButton(_friendPointDrawPicture.get(), Vec2(-side, -168));
    _staminaButton = makeButton(_staminaPicture.get(), Vec2(side, -168));
    _menu->setPosition(Vec2(0, 0));
}

void ShopPanel::showOverPage(RQPopup* popup)
{
    GamePopupManager::sharedInstance()->showPopup(popup, nullptr, getParent(), getZOrder() + 1, this);
}

bool ShopPanel::buttonPressed(Ref* sender)
{
    if (MZPopup::buttonPressed(sender)) return true;
    // Stops a null sender from matching buttons that load() hasn't made yet.
    if (!sender) return false;
    if (sender == _gemDrawButton.get()) {
        showOverPage(DrawCardGemPopup::create());
        if (TutorialManager::isInTutorial()) {
            // The page goes back to normal before the lesson moves on, so the other buttons don't
            // stay disabled behind the popup.
            setItemGemDrawEnable();
            TutorialManager::sharedManager()->unlockState();
        }
    } else if (sender == _friendPointDrawButton.get()) {
        showOverPage(DrawCardFPPopup::create());
    } else if (sender == _backpackButton.get()) {
        showOverPage(ExtendInventoryNoticePopup::create());
    } else if (sender == _staminaButton.get()) {
        GameManager* game = GameManager::sharedManager();
        // The refill is offered only below the maximum: 49 of 50 opens it, while 50 of 50, or
        // more, gets the notice that stamina is full.
        if (game->getPlayerSTA() < game->getPlayerMaxSTA())
            showOverPage(RestoreEnergyNoticePopup::create(true));
        else
            showOverPage(SimpleNoticePopup::create(SimpleNoticeType_Potion, messageText(MessageKey_STAAlreadyFullTitle),
                                                   messageText(MessageKey_STAAlreadyFullBody)));
    } else if (sender == _exchangeButton.get()) {
        showOverPage(StoreExchangeCenterPopup::create(false));
    } else {
        return false;
    }
    return true;
}

void ShopPanel::popupFinishHide(RQPopup* popup)
{
    // Identity 9 is also the mail page and 19 only the extension: the class decides.
    const bool lessonStep = dynamic_cast<DrawCardPanel*>(popup) || dynamic_cast<ExtendInventoryNoticePopup*>(popup);
    // Other popups closing during the tutorial leave the lesson where it is.
    if (lessonStep && TutorialManager::isInTutorial()) TutorialManager::sharedManager()->unlockState();
    // Uses the same parent and z order as showOverPage(), and runs after the tutorial step.
    GamePopupManager::sharedInstance()->dequeuePopupToNode(getParent(), getZOrder() + 1, this);
}

void ShopPanel::setOtherButtonsEnabled(bool enabled)
{
    // The gem draw is left out on purpose, as it stays usable while the lesson locks the rest.
    for (MenuItemSprite* button : {_exchangeButton.get(), _friendPointDrawButton.get(), _backpackButton.get(), _staminaButton.get()})
        button->setEnabled(enabled);
}

void ShopPanel::setItemGemDrawFlashAnim()
{
    setOtherButtonsEnabled(false);
    // One pulse lasts a second: half a second down to grey 100 and half a second back to full 255.
    // It repeats until setItemGemDrawEnable() stops it.
    _gemDrawButton->runAction(
        RepeatForever::create(Sequence::create(TintTo::create(0.5f, 100, 100, 100), TintTo::create(0.5f, 255, 255, 255))));
}

void ShopPanel::setItemGemDrawEnable()
{
    setOtherButtonsEnabled(true);
    _gemDrawButton->stopAllActions();
    // Stopping the pulse freezes the tint wherever it was, perhaps at a dark grey, so a tint of
    // zero length restores the full colour.
    _gemDrawButton->runAction(TintTo::create(0, 255, 255, 255));
}
