// ItemDetailLayer: the rarity stars, the reveal of a newly obtained card and
// the panel that shares a picture of the screen.
#include "Battle/Item.h"
#include "Core/GameManager.h"
#include "Core/Utilities.h"
#include "GamePopupManager.h"
#include "PlayerSetting/ItemDetailLayer.h"
#include "Popup/FacebookLoginPopupDelegateClass.h"
#include "Tools/ServerManager.h"
#include "UIElement/MZMenuItem.h"
#include "actions/CallFunc.h"
#include "actions/CallFuncO.h"
#include "actions/DelayTime.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "actions/TintTo.h"
#include "base/Log.h"
#include "base/Number.h"
#include "menus/Menu.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
constexpr int kShareItemDetailImage = 3;  // the share of a picture of the screen
// Seconds before the reveal begins. The icon's sequence, the card fades and the devil callback all
// start with this wait, so changing it moves them together and keeps them in step.
constexpr float kRevealStart = 0.5f;

Sprite* panelText(const char* frame, Node* panel, const Vec2& position)
{
    Sprite* text = frameSpriteOrEmpty(frame);
    text->setPosition(position);
    panel->addChild(text);
    return text;
}

void makeTransparent(Node* node)
{
    if (node) node->setOpacity(0);
}
}  // namespace

// ---- stars -----------------------------------------------------------------------------------

void ItemDetailLayer::setItemStarNumber(int count)
{
    // Stars count from 1 while star() takes an index from 0: a count of 4 makes indexes 0 to 3
    // opaque and 4 and 5 transparent. Only opacity changes, so a star hidden by
    // setItemStarShowAnimation stays hidden.
    for (int k = 1; k <= 6; ++k)
        if (Sprite* s = star(k - 1)) s->setOpacity(k <= count ? 255 : 0);
}

// Takes the count boxed in a Ref. Null, or an object that is not an Integer, counts as 0 and hides
// the stars.
void ItemDetailLayer::setItemStarShowAnimation(Ref* count)
{
    auto* number = dynamic_cast<Integer*>(count);
    const int shown = number ? number->getValue() : 0;
    float delay = 0;
    for (int k = 1; k <= 6; ++k) {
        Sprite* s = star(k - 1);
        if (!s) continue;
        s->setOpacity(0);
        if (k > shown) {
            s->setVisible(false);
            continue;
        }
        // An earlier run with a lower count may have hidden this star, so it is switched on again
        // before it animates.
        s->setVisible(true);
        s->setScale(1.5f);
        s->runAction(Sequence::create(DelayTime::create(delay),
                                      Spawn::create(ScaleTo::create(0.5f, 1), FadeIn::create(0.5f))));
        // The delay grows only for stars that are shown, so they land one after another: with
        // three stars they start at 0, 1 and 2 times kStarStepSeconds.
        delay += kStarStepSeconds;
    }
}

// ---- the reveal --------------------------------------------------------------------------------

void ItemDetailLayer::setItemShowAnimation()
{
    // A repeated reveal must not leave the previous icon in the layer, so it is detached before
    // the pointer is replaced.
    if (revealSealIcon) revealSealIcon->removeFromParentAndCleanup(true);
    revealSealIcon = frameSpriteOrEmpty("battle_devilIcon_devilIconSealMsg.png");
    const Size background = cardBg->getContentSize();
    // For a card background 300 high, the icon sits at 300 / 3 * 2.6 = 260. It is a child of the
    // layer and not of cardBg, so the card's opacity changes do not reach it.
    revealSealIcon->setPosition(Vec2(background.width / 2, background.height / 3 * 2.6f));
    addChild(revealSealIcon.get(), 1);

    // Stars, card and corner pieces must be transparent before the fades start, or the card would
    // show during the wait.
    setItemStarNumber(0);
    setOpacityForAllChild(cardBg.get(), 0, true);
    for (Node* node : {static_cast<Node*>(bottomLeftPiece.get()), static_cast<Node*>(bottomRightPiece.get()),
                       static_cast<Node*>(cardNumberOutline.get()), static_cast<Node*>(cardNumberSprite.get())})
        makeTransparent(node);
    revealSealIcon->setScale(5);
    revealSealIcon->setOpacity(0);

    boardsShown = false;
    showBotBoard(kRevealBoardDelay);
    // Timeline of the icon: waits until 0.5 s, shrinks from scale 5 to 1 while fading in by 1.0 s,
    // holds to 1.5 s, turns black by 2.0 s, holds to 2.8 s, then grows and fades out by 3.3 s.
    revealSealIcon->runAction(Sequence::create(
        DelayTime::create(kRevealStart), Spawn::create(ScaleTo::create(0.5f, 1), FadeIn::create(0.5f)),
        DelayTime::create(0.5f), TintTo::create(0.5f, 0, 0, 0), DelayTime::create(0.8f),
        Spawn::create(ScaleTo::create(0.5f, 5), FadeOut::create(0.5f))));
    runRevealFades();

    // Other cards end with the fades; from here they get neither the star animation nor the share
    // panel.
    if (!shownItem || !shownItem->isDevilCard()) {
        log("aaaaaaaaaa");
        return;
    }
    // Fires at 0.5 + 1.5 = 2.0 s, when the icon has just turned black and the card has 0.2 s of
    // its fade left.
    runAction(Sequence::create(DelayTime::create(kRevealStart + 1.5f),
                               CallFunc::create([this] { finishRevealOfDevil(); })));
}

// Builds a fresh sequence for each corner piece and number sprite, since a running action keeps
// track of a single target.
void ItemDetailLayer::runRevealFades()
{
    // Visible from 1.7 s to 2.2 s.
    auto fade = [] { return Sequence::create(DelayTime::create(kRevealStart), DelayTime::create(1.2f), FadeIn::create(0.5f)); };
    runActionForAllChild(cardBg.get(), fade());
    for (Node* node : {static_cast<Node*>(bottomLeftPiece.get()), static_cast<Node*>(bottomRightPiece.get()),
                       static_cast<Node*>(cardNumberOutline.get()), static_cast<Node*>(cardNumberSprite.get())})
        if (node) node->runAction(fade());
}

// Runs two seconds after the reveal began, so shownItem is tested again. Without an item the stars
// stay hidden and showShareNode returns at once.
void ItemDetailLayer::finishRevealOfDevil()
{
    setItemStarShowAnimation(Integer::create(shownItem ? shownItem->itemRarity : 0));
    showShareNode();
}

// ---- the share panel ------------------------------------------------------------------------------

void ItemDetailLayer::showShareNode()
{
    // Only rarity 5 and above with a share word gets a panel. This test comes before the removal
    // below, so a refused call leaves an existing panel in place.
    if (!shownItem || shownItem->itemRarity < 5 || shareWord == ShareWordNone) return;
    if (cardSharePanel) cardSharePanel->removeFromParentAndCleanup(true);
    cardSharePanel = frameSpriteOrEmpty("card_detail_sharebg.png");
    const Size background = cardBg->getContentSize();
    cardSharePanel->setPosition(Vec2(background.width / 2, background.height / 4));
    const Size panel = cardSharePanel->getContentSize();
    const float Pw = panel.width, Ph = panel.height;

    panelText("card_detail_share_text_congrad.png", cardSharePanel.get(), Vec2(Pw / 2, Ph / 5 * 4))
        ->setAnchorPoint(Vec2(0.5f, 0.5f));
    Sprite* rarity = frameSpriteOrEmpty(shownItem->itemRarity == 6 ? "card_detail_share_text6.png"
                                                                   : "card_detail_share_text5.png");
    // With a centred anchor, subtracting half the width puts the right edge at Pw / 2.2 whatever
    // the image's width: a panel 440 wide and an image 100 wide give a centre at 150 and an edge
    // at 200.
    rarity->setPosition(Vec2(Pw / 2.2f - rarity->getContentSize().width / 2, Ph / 1.8f));
    cardSharePanel->addChild(rarity);
    panelText(shareWord == ShareWordEvolution ? "card_detail_share_text_evolution.png"
                                              : "card_detail_share_text_lucky_draw.png",
              cardSharePanel.get(), Vec2(Pw / 2, Ph / 2));

    const SEL_MenuHandler press = static_cast<SEL_MenuHandler>(&ItemDetailLayer::buttonPressed);
    cardShareCloseButton = MZMenuItem::create(MZMenuItemType_Close, this, press);
    cardShareCloseButton->setPosition(Vec2(0.9f * Pw, 0.9f * Ph));
    cardShareButton = MZMenuItem::create(MZMenuItemType_ShareToFacebook, this, press);
    cardShareButton->setPosition(Vec2(Pw / 2, Ph / 4));
    Menu* menu = Menu::create(cardShareCloseButton.get(), cardShareButton.get(), nullptr);
    // With the menu at the origin, the button positions above count from the panel's lower left
    // corner.
    menu->setPosition(Vec2(0, 0));
    cardSharePanel->addChild(menu);

    cardSharePanel->setOpacity(0);
    cardSharePanel->setScale(0);
    addChild(cardSharePanel.get(), 3);
    runActionForAllChild(cardSharePanel.get(), Sequence::create(DelayTime::create(kSharePanelDelay),
                                                                Spawn::create(FadeIn::create(0.2f), ScaleTo::create(0.2f, 1))));
}

// Shrinks and fades the panel, then empties it. The children go last so that texts and buttons
// stay during the shrink. The panel itself remains attached and cardSharePanel still points to it,
// until showShareNode replaces it.
void ItemDetailLayer::hideShareNode()
{
    if (!cardSharePanel) return;
    Sprite* panel = cardSharePanel.get();
    panel->runAction(Sequence::create(Spawn::create(ScaleTo::create(0.2f, 0.2f), FadeOut::create(0.2f)),
                                      CallFunc::create([panel] { panel->removeAllChildrenWithCleanup(true); })));
}

void ItemDetailLayer::shareOrAskToLogIn()
{
    if (GameManager::sharedManager()->ifFaceBookLogin()) {
        shareLoginHelper = nullptr;
        hideShareNode();
        // Input stays off while the request is under way; handleFBShareCompleted turns it on again
        // for either result.
        setShareTouch(false);
        ServerManager* client = ServerManager::sharedManager();
        // The handler is registered before the request goes out, so that the result can reach this
        // layer.
        client->setSocialRequestEventHandler(this);
        client->facebook_fbShare(kShareItemDetailImage);
        return;
    }
    // Without a login nothing is shared yet: the popup opens and the share panel stays as it is.
    // The helper is held in a member because the popup needs it after this method returns.
    shareLoginHelper = FacebookLoginPopupDelegateClass::create();
    shareLoginHelper->setValue(1);
    GamePopupManager::sharedInstance()->showPopup(shareLoginHelper->getPopup(), nullptr, this, getZOrder(),
                                                  shareLoginHelper.get());
}

void ItemDetailLayer::handleFBShareCompleted(bool success)
{
    if (success) {
        log("ItemDetailDesLayer, fb share completed");
        hideShareNode();
    } else {
        log("fb share failed");
        showShareNode();
    }
    // Comes last because a failed share may have built new buttons in showShareNode, and those
    // must be enabled too.
    setShareTouch(true);
}

void ItemDetailLayer::setShareTouch(bool enabled)
{
    setTouchEnabled(enabled);
    // The buttons do not exist until showShareNode has built them, hence the null tests.
    if (boardTapMenu) boardTapMenu->setTouchEnabled(enabled);
    if (cardShareButton) cardShareButton->setEnabled(enabled);
    if (cardShareCloseButton) cardShareCloseButton->setEnabled(enabled);
}
