/*
 * Shows one card of a card draw as a stack of pictures and turns it over by animation. initItem
 * builds the fixed pictures once, and setID adds the face and the rarity frame of a given card, so
 * it comes before the reveal. The animate methods start their actions and return at once with the
 * running time in seconds, which lets a caller time its next step. A reveal ends in
 * callbackSetReveal, which records the state and switches the selection glow off through
 * setAvailable.
 */
#include "Panel/DrawCardChoiceItem.h"

#include <algorithm>
#include <cstdint>

#include "Battle/Item.h"
#include "Core/GameConstants.h"
#include "Core/SoundManager.h"
#include "Deck/CardSprite.h"
#include "actions/CallFunc.h"
#include "actions/CallFuncN.h"
#include "actions/CallFuncND.h"
#include "actions/DelayTime.h"
#include "actions/EaseIn.h"
#include "actions/EaseOut.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/Hide.h"
#include "actions/RepeatForever.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Show.h"
#include "sprites/Sprite.h"

using namespace engine;

// Shared by all cards so that one glow, not every glow, carries the shining sound. The first
// setAvailable(true) sets it and no method here clears it.
bool DrawCardChoiceItem::hasGlowSoundCard = false;

namespace {
const Vec2 kCentre(DrawCardChoiceItem::kWidth / 2, DrawCardChoiceItem::kHeight / 2);

// Takes the smaller ratio so that the whole picture fits undistorted: one twice as wide as the
// card and just as high gets 0.5. An empty picture gets 1 instead of a division by zero.
float fitScale(const Size& picture)
{
    if (picture.width <= 0 || picture.height <= 0) return 1;
    return std::min(DrawCardChoiceItem::kWidth / picture.width, DrawCardChoiceItem::kHeight / picture.height);
}

// The value travels in the pointer itself, so there is nothing to free and the pointer must never
// be dereferenced; flagOf reads it back.
void* flag(bool value) { return reinterpret_cast<void*>(static_cast<intptr_t>(value)); }
bool flagOf(void* data) { return reinterpret_cast<intptr_t>(data) != 0; }

// Sets the width scale of the node at once, inside a sequence.
CallFuncN* squeezeTo(float scaleX)
{
    return CallFuncN::create([scaleX](Node* node) { node->setScaleX(scaleX); });
}
}  // namespace

const char* DrawCardChoiceItem::rarityFrameName(int rarity)
{
    switch (rarity) {
    case 4: return "draw_card_silvercard_frame.png";
    case 5: return "draw_card_goldcard_frame.png";
    default: return nullptr;
    }
}

DrawCardChoiceItem* DrawCardChoiceItem::create(Ref* target, SEL_MenuHandler selector)
{
    auto* item = new DrawCardChoiceItem();
    if (!item->initItem(target, selector)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

DrawCardChoiceItem::~DrawCardChoiceItem()
{
    _goldGlow = nullptr;
    _rarityFrame = nullptr;
    _holdGlow = nullptr;
    _cardFace = nullptr;
    _cardBack = nullptr;
    _whiteCover = nullptr;
}

// Never returns null: a missing frame gives an empty sprite, which is why the other methods use
// the glows, back and cover without a check.
Sprite* DrawCardChoiceItem::addPicture(const char* frame, int z, bool fit)
{
    Sprite* picture = Sprite::createWithSpriteFrameName(frame);
    if (!picture) picture = Sprite::create();  // the sheet has logged the missing frame
    picture->setPosition(kCentre);
    if (fit) picture->setScale(fitScale(picture->getContentSize()));
    addChild(picture, z);
    return picture;
}

// The z values leave 1 free for the rarity frame and 3 for the face, so the back (4) covers the
// face and the white cover (5) lies over everything.
bool DrawCardChoiceItem::initItem(Ref* target, SEL_MenuHandler selector)
{
    if (!initWithTarget(target, selector)) return false;
    setContentSize(Size(kWidth, kHeight));
    _holdGlow = addPicture("draw_card_select_grow.png", 2, false);
    _holdGlow->setVisible(false);
    _cardBack = addPicture("draw_card_card_back.png", 4, true);
    _cardBack->setVisible(false);
    _whiteCover = addPicture("draw_card_white_cover_card.png", 5, false);
    _whiteCover->setVisible(false);
    _goldGlow = addPicture("draw_card_goldcard_grow.png", 0, false);
    // The pulse of 2 s runs from the start while hidden; a reveal only has to make the glow
    // visible.
    _goldGlow->runAction(RepeatForever::create(Sequence::create(FadeIn::create(1), FadeOut::create(1))));
    _goldGlow->setVisible(false);
    return true;
}

// Measured from the content size, which scaling does not change, so a picture caught in mid-turn
// still gives its resting scale.
float DrawCardChoiceItem::backScale() const { return fitScale(_cardBack->getContentSize()); }
float DrawCardChoiceItem::faceScale() const { return _cardFace ? fitScale(_cardFace->getContentSize()) : 1; }

void DrawCardChoiceItem::setID(Item* card)
{
    // The old face goes first, so an item can be given a new card without stacking two faces.
    if (_cardFace) {
        _cardFace->removeFromParentAndCleanup(true);
        _cardFace = nullptr;
    }
    if (!card) {
        _isElement = false;
        _isDevil = false;
        _itemID = -1;
        _showGoldEffect = false;
        return;
    }
    _isElement = card->isElementCard();
    _isDevil = card->isDevilCard();
    _itemID = card->itemID;
    _cardFace = CardSprite::create();
    if (_cardFace) {
        // No number and no suit: the card sprite takes the devil's own.
        if (_isElement) _cardFace->setElementCardSprite(_itemID, true);
        else _cardFace->setDevilCardSprite(_itemID, CardNum_None, CardSuit_None);
        // Scaled after the picture is chosen, because faceScale reads the size of the picture now
        // shown.
        _cardFace->setScale(faceScale());
        _cardFace->setPosition(kCentre);
        addChild(_cardFace.get(), 3);
    }
    if (_rarityFrame) {
        _rarityFrame->removeFromParentAndCleanup(true);
        _rarityFrame = nullptr;
    }
    _showGoldEffect = card->itemRarity == 5;
    if (const char* frame = rarityFrameName(card->itemRarity)) {
        _rarityFrame = addPicture(frame, 1, false);
        _rarityFrame->setVisible(false);
    }
}

float DrawCardChoiceItem::animateCover(bool animated)
{
    const float scale = backScale();
    if (!animated) {
        _cardBack->stopAllActions();
        _cardBack->setScale(scale);
        _cardBack->setVisible(true);
        if (_cardFace) _cardFace->setVisible(false);
        return 0;
    }
    if (_cardFace) {
        const float face = faceScale();
        // The face narrows to a tenth of its width and hides; the back waits the same 0.5 s at
        // zero width before it widens, which makes the 1.0 s returned.
        _cardFace->runAction(Sequence::create(ScaleTo::create(0.5f, face * 0.1f, face), Hide::create()));
    }
    _cardBack->setVisible(false);
    _cardBack->setScaleX(0);
    _cardBack->runAction(Sequence::create(DelayTime::create(0.5f), Show::create(), ScaleTo::create(0.5f, scale, scale)));
    return 1.0f;
}

float DrawCardChoiceItem::animateReveal(bool animated)
{
    const float back = backScale();
    const float face = faceScale();
    if (!animated) {
        _cardBack->setScale(back);
        _cardBack->setVisible(false);
        if (_cardFace) {
            _cardFace->setScale(face);
            _cardFace->setVisible(true);
        }
        if (_rarityFrame) _rarityFrame->setVisible(true);
        if (_showGoldEffect) _goldGlow->setVisible(true);
        // Called directly, so the state and the glow end up as they do after the animated turn.
        callbackSetReveal(this, flag(true));
        return 0;
    }
    _cardBack->setScale(back);
    _cardBack->setVisible(true);
    _cardBack->runAction(Sequence::create(ScaleTo::create(0.25f, 0, back), Hide::create()));
    // Goes into just one of the two sequences below, so the reveal is reported once.
    auto* revealed = CallFuncND::create(this, sel_callfuncND(DrawCardChoiceItem::callbackSetReveal), flag(true));
    if (_cardFace) {
        _cardFace->setVisible(false);
        // The wait covers the 0.25 s in which the back narrows. The face is squeezed to zero width
        // before Show, or it would flash up at full width; both halves add up to 0.5 s.
        _cardFace->runAction(Sequence::create(DelayTime::create(0.25f), squeezeTo(0), Show::create(),
                                              ScaleTo::create(0.25f, face, face), revealed));
    } else {
        // No face to turn: the card still counts as revealed when the turn ends.
        runAction(Sequence::create(DelayTime::create(0.5f), revealed));
    }
    if (_rarityFrame) _rarityFrame->runAction(Sequence::create(DelayTime::create(0.5f), Show::create()));
    if (_showGoldEffect) _goldGlow->runAction(Sequence::create(DelayTime::create(0.5f), Show::create()));
    return 0.5f;
}

float DrawCardChoiceItem::animateShow()
{
    setVisible(true);
    // Undoes the shrinking to 0.2 that animateHide leaves behind.
    setScale(1);
    if (_cardFace) _cardFace->setVisible(false);
    // A sequence still running from an earlier call would end in Hide and take the cover away too
    // soon.
    _whiteCover->stopAllActions();
    _whiteCover->setOpacity(0);
    _whiteCover->setVisible(true);
    // Runs between the two fades, when the cover is fully white, so the face appears unseen
    // beneath it. 0.8 s and 0.5 s make the 1.3 s returned.
    auto* faceOn = CallFuncND::create(this, sel_callfuncND(DrawCardChoiceItem::callbackSetCardVisible), flag(true));
    _whiteCover->runAction(Sequence::create(EaseIn::create(FadeIn::create(0.8f), 3), faceOn,
                                            EaseOut::create(FadeOut::create(0.5f), 3), Hide::create()));
    return 1.3f;
}

float DrawCardChoiceItem::animateHide()
{
    _whiteCover->stopAllActions();
    _whiteCover->setOpacity(0);
    _whiteCover->setVisible(true);
    _whiteCover->runAction(Sequence::create(FadeIn::create(0.25f), DelayTime::create(0.25f), Hide::create()));
    // Waits until the cover is white at 0.25 s, then shrinks the whole item, children included,
    // and hides it at 0.5 s.
    runAction(Sequence::create(DelayTime::create(0.25f), ScaleTo::create(0.25f, 0.2f), Hide::create()));
    return 0.5f;
}

float DrawCardChoiceItem::animateHideBack()
{
    // Only the opacity changes; the back stays flagged visible, so animateShowBack can bring it
    // back by fading alone.
    _cardBack->runAction(FadeOut::create(0.25f));
    return 0.25f;
}

float DrawCardChoiceItem::animateShowBack()
{
    _cardBack->setOpacity(0);
    _cardBack->runAction(FadeIn::create(0.25f));
    return 0.25f;
}

void DrawCardChoiceItem::pickHold(bool hold)
{
    _hold = hold;
    _holdGlow->stopAllActions();
    // Gives a steady glow: the pulse that setAvailable runs on the same sprite may have stopped at
    // any opacity. The later of the two calls decides what the glow shows.
    _holdGlow->setOpacity(255);
    _holdGlow->setVisible(hold);
}

void DrawCardChoiceItem::setAvailable(bool available)
{
    _holdGlow->stopAllActions();
    _holdGlow->setOpacity(0);
    if (!available) {
        _holdGlow->setVisible(false);
        return;
    }
    _holdGlow->setVisible(true);
    Sequence* pulse = nullptr;
    // The sound is part of the repeated sequence, so it plays again with every 2 s pulse. A later
    // setAvailable(true), even on the same card, builds a silent pulse.
    if (!hasGlowSoundCard) {
        hasGlowSoundCard = true;
        auto* sound = CallFuncND::create(SoundManager::sharedManager(), sel_callfuncND(SoundManager::playsfxInteger),
                                         reinterpret_cast<void*>(static_cast<intptr_t>(SE_KeyShining)));
        pulse = Sequence::create(sound, FadeIn::create(1), FadeOut::create(1));
    } else {
        pulse = Sequence::create(FadeIn::create(1), FadeOut::create(1));
    }
    _holdGlow->runAction(RepeatForever::create(pulse));
}

void DrawCardChoiceItem::callbackSetReveal(Node*, void* data)
{
    _isRevealed = flagOf(data);
    // A revealed card can no longer be chosen, so true turns the glow off; false would start the
    // pulse again.
    setAvailable(!_isRevealed);
}

void DrawCardChoiceItem::callbackSetCardVisible(Node*, void* data)
{
    if (_cardFace) _cardFace->setVisible(flagOf(data));
}
