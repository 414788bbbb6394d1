/*
 * Draws a card as a fixed stack of sprite layers and animates the marks of its special states.
 * initLayout builds the layers once; face setters then swap their frames or pictures and toggle
 * visibility, so init must have run first. A mark starts as an icon tagged with its kind, which
 * addSpecialCardEffect flies in from the battle's effect position before showCardEffectIcon starts
 * the lasting change. useAndRemoveSpecialCardEffect plays the way out, while resetSpecialCard
 * drops the mark with no flight. Both flights are timed sequences on the card itself that drive
 * helper sprites in the battle layer.
 */
#include "Deck/CardSprite.h"

#include <cstdio>

#include "Core/GameLayerFlowController.h"
#include "actions/BezierTo.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/EaseInOut.h"
#include "actions/Place.h"
#include "actions/RemoveSelf.h"
#include "actions/RotateBy.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/FadeTo.h"
#include "actions/RepeatForever.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "actions/TintTo.h"
#include "base/Log.h"
#include "Core/GameConstants.h"
#include "Core/GameManager.h"
#include "Deck/CardObject.h"
#include "effects/ParticleSystem.h"
#include "InGame/DevilAvatarSprite.h"
#include "InGame/InGameLayer.h"
#include "InGame/PlayerAvatarSprite.h"
#include "platform/FileUtils.h"
#include "scenefile/AnimationManager.h"
#include "sprites/SpriteFrameCache.h"
#include "textures/TextureCache.h"

using namespace engine;

namespace {
constexpr const char* kSheet = "card_small.plist";
constexpr const char* kSizeFrame = "cardsmall_devilCardFg.png";

// Puts one number into a name pattern: "cardsmall_pokerCardNum%02d.png" with 7 gives
// "cardsmall_pokerCardNum07.png". The buffer holds 63 characters and the terminator, so a longer
// name would be cut.
std::string frameName(const char* format, int value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A layer of the card: the named frame, or an empty sprite (logged) when the
// sheet lacks it, so a card is never missing a layer.
Sprite* frameSprite(const std::string& name)
{
    if (SpriteFrameCache::getInstance()->spriteFrameByName(name)) return Sprite::createWithSpriteFrameName(name);
    log("CardSprite: no frame %s", name.c_str());
    return Sprite::create();
}

// A name that is not in the cache changes nothing, so the sprite keeps the frame it had.
void setFrame(Sprite* sprite, const std::string& name)
{
    if (sprite && SpriteFrameCache::getInstance()->spriteFrameByName(name)) sprite->setDisplayFrameWithName(name);
}

// A picture file: the downloaded copy in the writable folder first.
Texture2D* pictureTexture(const std::string& name)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string downloaded = files->getWritablePath() + name;
    if (files->isFileExist(downloaded)) return TextureCache::getInstance()->addImage(downloaded);
    const std::string bundled = files->fullPathForFilename(name);
    // Null tells setPicture to leave the sprite's present texture alone.
    return files->isFileExist(bundled) ? TextureCache::getInstance()->addImage(bundled) : nullptr;
}

void setPicture(Sprite* sprite, const std::string& name)
{
    if (!sprite) return;
    if (Texture2D* texture = pictureTexture(name)) {
        sprite->setTexture(texture);
        // The rectangle must follow the new texture, as the sprite may have shown a piece of a
        // sheet or a picture of another size.
        sprite->setTextureRect(Rect(Vec2(), texture->getContentSize()));
    }
}

// The devil frame's background follows the suit's element.
const char* devilBackgroundFor(int suit)
{
    switch (suit) {
    case CardSuit_Club: return "cardsmall_devilCardBg00.png";     // Wood
    case CardSuit_Diamond: return "cardsmall_devilCardBg01.png";  // Thunder
    case CardSuit_Heart: return "cardsmall_devilCardBg02.png";    // Fire
    case CardSuit_Spade: return "cardsmall_devilCardBg03.png";    // Water
    default: return "cardsmall_devilCardBg01.png";
    }
}

// The default serves the trap. A blank card does not get here, because both flights return from
// their blank branch before they tint the glow.
Color3B glowTintFor(int kind)
{
    switch (kind) {
    case SpecialCardType_Poison: return Color3B(222, 212, 255);
    case SpecialCardType_Bomb: return Color3B(163, 253, 253);
    default: return Color3B(255, 64, 94);
    }
}

// The kind's particles, tagged 1999, at the given point; null when the
// particle file cannot be read.
ParticleSystem* particlesFor(int kind, const Vec2& at)
{
    const char* file = kind == SpecialCardType_Poison ? "poison.plist"
                       : kind == SpecialCardType_Bomb ? "bombatk.plist"
                                                      : "stopatk.plist";
    ParticleSystem* particles = ParticleSystem::create(file);
    if (!particles) return nullptr;
    particles->setTag(1999);
    particles->setPosition(at);
    return particles;
}

// Trap and blank share the default frame, but a blank icon is not put on screen: it just carries
// its tag through the flight.
const char* iconFrameFor(int kind)
{
    switch (kind) {
    case SpecialCardType_Poison: return "battle_effect_poisonIcon.png";
    case SpecialCardType_Bomb: return "battle_effect_bombcard.png";
    default: return "battle_effect_stopcard.png";
    }
}
}  // namespace

CardSprite* CardSprite::create() { return createAutoreleased<CardSprite>(); }

CardSprite::~CardSprite() = default;

bool CardSprite::init()
{
    if (!AnimSprite::init()) return false;
    // The sheet has to be loaded before the layout, since initLayout looks up its frames by name.
    preloadSpriteSheet(kSheet);
    initLayout();
    return true;
}

// Sizes the card after the frame picture, or 50 by 60 without it, and creates every layer once.
// The face setters rely on this: they change the layers without testing that they exist.
void CardSprite::initLayout()
{
    SpriteFrame* sizeFrame = SpriteFrameCache::getInstance()->spriteFrameByName(kSizeFrame);
    setContentSize(sizeFrame ? sizeFrame->getOriginalSize() : Size(50, 60));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // The centre of the card, in its own coordinates: (25, 30) for the fallback size, which puts
    // the background at (25, 32).
    const Vec2 c(getContentSize().width / 2, getContentSize().height / 2);

    shineSprite = frameSprite("cardsmall_pokerCardShine.png");
    shineSprite->setPosition(c);
    // The shine stays visible at opacity 0, so that runAnimations can bring it in with fades
    // alone.
    shineSprite->setOpacity(0);
    bgSprite = frameSprite("cardsmall_pokerCardBg.png");
    bgSprite->setPosition(c + Vec2(0, 2));
    devilSprite = Sprite::create();
    setPicture(devilSprite.get(), "default_devil/devilCard0001.png");
    devilSprite->setPosition(c);
    frontSprite = frameSprite(kSizeFrame);
    frontSprite->setPosition(c);
    numSprite = frameSprite("cardsmall_pokerCardNum00.png");
    numSprite->setAnchorPoint(Vec2(0, 0.5f));
    numSprite->setPosition(Vec2(0, 44));
    numSprite->setVisible(false);
    suitSprite = frameSprite("cardsmall_pokerCardSuit00.png");
    suitSprite->setPosition(Vec2(28, 22));
    suitSprite->setVisible(false);
    smallSuitSprite = frameSprite("cardsmall_pokerCardSuit00.png");
    smallSuitSprite->setScale(0.3f);
    smallSuitSprite->setPosition(Vec2(24.5f, 46.5f));
    cardBackSprite = frameSprite("cardsmall_pokerCardBack.png");
    cardBackSprite->setPosition(c);
    cardBackSprite->setVisible(false);
    flashSprite = frameSprite(kSizeFrame);
    flashSprite->setPosition(c);
    flashSprite->setVisible(false);
    effectIconSprite = frameSprite("cardsmall_pokerCardSuit00.png");
    effectIconSprite->setPosition(Vec2(28, 22));
    effectIconSprite->setVisible(false);
    elementSprite = Sprite::create();
    setPicture(elementSprite.get(), "default_element/elementCard0001.png");
    elementSprite->setPosition(c);
    elementSprite->setVisible(false);

    // The order of this list is the stacking order from bottom to top: the shine lies under the
    // background, and the card back covers the number and suit.
    for (Sprite* layer : {shineSprite.get(), bgSprite.get(), devilSprite.get(), frontSprite.get(), numSprite.get(),
                          suitSprite.get(), smallSuitSprite.get(), cardBackSprite.get(), flashSprite.get(),
                          effectIconSprite.get(), elementSprite.get()})
        addChild(layer);
}

// Stores y one lower than asked, so 28.5 becomes 27.5 and getPosition gives the lowered value. Any
// y other than 28.5 is logged but still applied.
void CardSprite::setPosition(const Vec2& position)
{
    if (position.y != 28.5f) log("reset position");
    AnimSprite::setPosition(Vec2(position.x, position.y - 1));
}

// Sets five layers in one go. The background, small suit, element, flash and effect icon are left
// as they are, so a face that needs them changed does it itself.
void CardSprite::showFaceLayers(bool number, bool suit, bool back, bool devil, bool front)
{
    numSprite->setVisible(number);
    suitSprite->setVisible(suit);
    cardBackSprite->setVisible(back);
    devilSprite->setVisible(devil);
    frontSprite->setVisible(front);
}

// A poker face is the plain background with number and suit on top. The front layer is hidden
// because the background frame already carries the card's body.
void CardSprite::setNormalCardSprite(int cardNum, int cardSuit)
{
    _face = Face_Normal;
    showFaceLayers(true, true, false, false, false);
    smallSuitSprite->setVisible(false);
    setFrame(numSprite.get(), frameName("cardsmall_pokerCardNum%02d.png", cardNum));
    setFrame(suitSprite.get(), frameName("cardsmall_pokerCardSuit%02d.png", cardSuit));
    bgSprite->setVisible(true);
    setFrame(bgSprite.get(), "cardsmall_pokerCardBg.png");
}

void CardSprite::setJokerSprite()
{
    _face = Face_Joker;
    numSprite->setVisible(false);
    suitSprite->setVisible(false);
    cardBackSprite->setVisible(false);
    flashSprite->setVisible(false);
    smallSuitSprite->setVisible(false);
    frontSprite->setScale(1);
    // The joker picture takes over the front layer, which is why setDevilCardSprite puts the
    // normal frame back before it uses that layer.
    setFrame(frontSprite.get(), "cardsmall_pokerCardJoker.png");
    frontSprite->setVisible(true);
}

// Builds a devil face from the devil's picture, a frame, a background chosen by suit, and a number
// with the small suit beside it. The large suit layer stays hidden.
void CardSprite::setDevilCardSprite(int devilId, int cardNum, int cardSuit)
{
    _face = Face_Devil;
    elementSprite->setVisible(false);
    frontSprite->setVisible(true);
    bgSprite->setVisible(true);
    // A negative id means no devil: the front and background stay, while picture, number and suits
    // are hidden and no lookup is made.
    if (devilId < 0) {
        showFaceLayers(false, false, false, false, true);
        smallSuitSprite->setVisible(false);
        return;
    }
    // If either value is missing, both are taken from the devil's own data, so a number passed
    // without a suit is replaced too.
    if (cardNum == CardNum_None || cardSuit == CardSuit_None) {
        GameManager* game = GameManager::sharedManager();
        cardNum = game->getDevilCardNum(devilId);
        cardSuit = game->getDevilCardSuit(devilId);
    }
    showFaceLayers(true, false, false, true, true);
    setPicture(devilSprite.get(), frameName("devilCard%04d.png", devilId));
    // The front layer may still hold a joker frame or a hero picture from an earlier face.
    setFrame(frontSprite.get(), kSizeFrame);
    setFrame(bgSprite.get(), devilBackgroundFor(cardSuit));
    setFrame(numSprite.get(), frameName("cardsmall_pokerCardNum%02d.png", cardNum));
    setFrame(smallSuitSprite.get(), frameName("cardsmall_pokerCardSuit%02d.png", cardSuit));
    smallSuitSprite->setVisible(true);
}

// The picture is loaded even when show is false, so the layer can be made visible later without
// another call here.
void CardSprite::setElementCardSprite(int elementCardId, bool show)
{
    _face = Face_Element;
    showFaceLayers(false, false, false, false, false);
    setPicture(elementSprite.get(), frameName("elementCard%04d.png", elementCardId));
    elementSprite->setVisible(show);
    bgSprite->setVisible(false);
}

void CardSprite::setHeroCardSprite(const std::string& fileName)
{
    _face = Face_Hero;
    numSprite->setVisible(false);
    suitSprite->setVisible(false);
    cardBackSprite->setVisible(false);
    setPicture(frontSprite.get(), fileName);
    frontSprite->setVisible(true);
}

// The back is a cover over the current face. The face layers keep their state, so hiding the back
// shows the same face again.
void CardSprite::showCardBackSprite() { cardBackSprite->setVisible(true); }
void CardSprite::hideCardBackSprite() { cardBackSprite->setVisible(false); }
bool CardSprite::isShowingCardBack() const { return cardBackSprite && cardBackSprite->isVisible(); }

void CardSprite::setCardOpacity(int opacity)
{
    // Clamped before the cast, because a byte would wrap: 300 would become 44 instead of 255.
    const auto value = static_cast<uint8_t>(opacity < 0 ? 0 : opacity > 255 ? 255 : opacity);
    for (Sprite* layer : {bgSprite.get(), frontSprite.get(), numSprite.get(), suitSprite.get(), cardBackSprite.get()})
        layer->setOpacity(value);
}

void CardSprite::resetBlankCard()
{
    _numberShown = true;
    for (Sprite* layer : {numSprite.get(), suitSprite.get()}) {
        layer->setVisible(true);
        if (layer->getOpacity() == 0) layer->runAction(FadeIn::create(0.2f));
    }
}

void CardSprite::setCardSpriteFadeAnim()
{
    // The front grows to 1.2 while it fades. The zero-length scale puts it back to 1 at the moment
    // it has become transparent, so the jump is not seen.
    frontSprite->runAction(Spawn::create(FadeOut::create(0.2f),
                                         Sequence::create(ScaleTo::create(0.2f, 1.2f), ScaleTo::create(0, 1.0f))));
    bgSprite->runAction(FadeOut::create(0.2f));
    numSprite->runAction(FadeOut::create(0.2f));
}

Sprite* CardSprite::makeIcon(int kind)
{
    Sprite* icon = frameSprite(iconFrameFor(kind));
    // The tag is how the kind travels: the flights and showCardEffectIcon read it from the icon
    // instead of taking a separate argument.
    icon->setTag(kind);
    return icon;
}

void CardSprite::setBlankCard()
{
    // Cleared at once, although in a battle the number only begins to fade several seconds later.
    // Code that asks isNumberShown therefore gets the new state during the flight.
    _numberShown = false;
    addSpecialCardEffect(makeIcon(SpecialCardType_Blank));
}

void CardSprite::setPoisonCard() { addSpecialCardEffect(makeIcon(SpecialCardType_Poison)); }
void CardSprite::setBombCard() { addSpecialCardEffect(makeIcon(SpecialCardType_Bomb)); }
void CardSprite::setTrapCard() { addSpecialCardEffect(makeIcon(SpecialCardType_Trap)); }

// Records the kind from the icon's tag, then flies the effect to the card and marks it on arrival.
// The blank kind sends the glow itself along the curve; other kinds flash the glow at both ends
// and send particles between them.
void CardSprite::addSpecialCardEffect(Sprite* icon)
{
    if (!icon) return;
    // A pulse from an earlier mark would otherwise go on beneath the new one.
    bgSprite->stopAllActions();
    effectIconSprite->stopAllActions();
    _specialEffect = icon->getTag();
    InGameLayer* battle = GameLayerFlowController::sharedManager()->_inGameLayer;
    if (!battle) {
        // Outside a battle there is no effect position to fly from: the card
        // is marked at once, as the flight would end.
        showCardEffectIcon(icon);
        return;
    }
    const Vec2 from = battle->getEffectPosition(true);
    const Vec2 to = getPosition();
    // End point first, then the two control points. From (100, 300) to (50, 40) the curve bends by
    // way of (300, 250) and (100, 90).
    const BezierConfig path{to, Vec2(from.x + 200, from.y - 50), Vec2(to.x + 50, to.y + 50)};
    // The callbacks run seconds after this method has returned, so icon and glow need an owner
    // until then; the captured references keep them alive.
    RefPtr<Sprite> keptIcon = icon;
    RefPtr<Sprite> glow = frameSprite("battle_effect_alllight.png");
    if (icon->getTag() == SpecialCardType_Blank) {
        glow->setOpacity(0);
        glow->setScale(0.5f);
        glow->setPosition(from);
        battle->addObjectChild(glow.get());
        // Fade and hold add up to 0.3 + 0.8 = 1.1 seconds, the same as the spin and the first
        // delay of the card's sequence below. Change these times together.
        glow->runAction(Spawn::create(Sequence::create(FadeIn::create(0.3f), DelayTime::create(0.8f)),
                                      RotateBy::create(1.1f, 460)));
        // The glow leaves at 1.1 seconds, arrives at 2.45 and is gone at 2.95, when the number
        // starts its own fade. The mark and the clean-up depend on the card's actions being left
        // to run to the end.
        runAction(Sequence::create(
            DelayTime::create(1.1f), CallFunc::create([glow, path] {
                // The endless spin is run as its own action beside the flight, since a repeat
                // without end cannot be a step of a finite sequence.
                glow->runAction(RepeatForever::create(RotateBy::create(0.5f, 260)));
                glow->runAction(EaseInOut::create(BezierTo::create(1.35f, path), 1));
            }),
            DelayTime::create(1.35f), CallFunc::create([glow] {
                glow->runAction(Sequence::create(DelayTime::create(0.2f), FadeOut::create(0.3f)));
            }),
            DelayTime::create(0.5f), CallFunc::create([this, glow, keptIcon] {
                showCardEffectIcon(keptIcon.get());
                glow->removeFromParentAndCleanup(true);
            })));
        return;
    }
    // The call may hand back a different sprite, so the tint has to come before opacity, position
    // and parent are set. On null the untinted glow is used.
    if (Sprite* tinted = battle->changeSpriteColorWithLight(glow.get(), glowTintFor(icon->getTag()), false)) glow = tinted;
    glow->setOpacity(0);
    glow->setPosition(from);
    battle->addObjectChild(glow.get());
    RefPtr<ParticleSystem> particles = particlesFor(icon->getTag(), from);
    icon->setPosition(from);
    icon->setScale(1.5f);
    icon->setOpacity(0);
    battle->addObjectChild(icon);
    // The icon shows at the starting point for 1.5 seconds and then stays there, transparent,
    // until the last callback removes it.
    icon->runAction(Sequence::create(FadeIn::create(0.3f), DelayTime::create(0.7f), FadeOut::create(0.5f)));
    // One flash lasts 0.8 seconds. It is used twice, at the start and at the card, because the
    // glow is moved in between.
    auto flash = [glow] {
        glow->runAction(Spawn::create(
            Sequence::create(FadeIn::create(0.3f), DelayTime::create(0.2f), FadeOut::create(0.3f)),
            RotateBy::create(0.8f, 260)));
    };
    // Times from the start: flash at 1.3, particles leave at 1.9 and land at 3.1 with the second
    // flash, and the card is marked at 3.6.
    runAction(Sequence::create(
        DelayTime::create(1.3f), CallFunc::create([flash, glow, to] {
            flash();
            // The glow jumps to the card after 0.8 seconds, when the first flash has faded out, so
            // the move is not visible.
            glow->runAction(Sequence::create(DelayTime::create(0.8f), Place::create(to)));
        }),
        DelayTime::create(0.6f), CallFunc::create([particles, path] {
            // The layer is looked up again because 1.9 seconds have passed and the battle may have
            // ended; the earlier pointer could be stale.
            InGameLayer* stage = GameLayerFlowController::sharedManager()->_inGameLayer;
            if (!particles || !stage) return;
            stage->addObjectChild(particles.get());
            particles->runAction(EaseInOut::create(BezierTo::create(1.2f, path), 2));
        }),
        DelayTime::create(1.2f), CallFunc::create(flash),
        DelayTime::create(0.5f), CallFunc::create([this, keptIcon, particles, glow] {
            showCardEffectIcon(keptIcon.get());
            keptIcon->removeFromParentAndCleanup(true);
            if (particles) particles->removeFromParentAndCleanup(true);
            glow->removeFromParentAndCleanup(true);
        })));
}

// Plays the mark leaving the card. Only the tag of the given sprite is read; it is neither moved
// nor removed. The recorded kind stays as it is until resetSpecialCard or another effect changes
// it.
void CardSprite::useAndRemoveSpecialCardEffect(Sprite* sprite)
{
    bgSprite->stopAllActions();
    effectIconSprite->stopAllActions();
    InGameLayer* battle = GameLayerFlowController::sharedManager()->_inGameLayer;
    if (!sprite || !battle) {
        // Without a battle there is nowhere to fly to: the mark goes at once.
        removeCardEffectIcon(nullptr);
        return;
    }
    const int kind = sprite->getTag();
    const Vec2 start = getPosition();
    RefPtr<Sprite> glow = frameSprite("battle_effect_alllight.png");
    if (kind == SpecialCardType_Blank) {
        glow->setOpacity(0);
        glow->setScale(0.5f);
        glow->setPosition(start);
        battle->addObjectChild(glow.get());
        glow->runAction(Spawn::create(Sequence::create(FadeIn::create(0.3f), DelayTime::create(0.9f)),
                                      RotateBy::create(1.2f, 1300)));
        // The glow spins in place for 2 seconds, fades for 0.5 and is removed at 2.5. The number
        // does not return here; resetBlankCard does that.
        runAction(Sequence::create(
            DelayTime::create(1.2f),
            CallFunc::create([glow] { glow->runAction(RepeatForever::create(RotateBy::create(0.8f, 260))); }),
            DelayTime::create(0.8f), CallFunc::create([glow] { glow->runAction(FadeOut::create(0.5f)); }),
            DelayTime::create(0.5f), CallFunc::create([glow] { glow->removeFromParentAndCleanup(true); })));
        return;
    }
    Vec2 target = battle->getEffectPosition(false);
    // A trap strikes between the two avatars instead of at the battle's effect position. If either
    // avatar is missing, the effect position is kept.
    if (kind == SpecialCardType_Trap) {
        Node* hero = battle->getPlayerAvatarSprite();
        Node* devil = battle->getDevilAvatarSprite();
        if (hero && devil) {
            // Whole-number arithmetic: x positions 100.5 and 301 give (100 + 301) / 2 = 200.
            const int middle = (static_cast<int>(hero->getPositionX()) + static_cast<int>(devil->getPositionX())) / 2;
            target = Vec2(static_cast<float>(middle), devil->getPositionY() + 50);
        }
    }
    const BezierConfig path{target, Vec2(start.x + 120, start.y - 10), Vec2(target.x + 50, target.y + 50)};
    if (Sprite* tinted = battle->changeSpriteColorWithLight(glow.get(), glowTintFor(kind), false)) glow = tinted;
    glow->setOpacity(0);
    glow->setPosition(start);
    battle->addObjectChild(glow.get());
    RefPtr<ParticleSystem> particles = particlesFor(kind, start);
    RefPtr<Sprite> arrival = makeIcon(kind);
    arrival->setScale(1.5f);
    arrival->setOpacity(0);
    arrival->setPosition(target);
    battle->addObjectChild(arrival.get());
    // The mark leaves the card as the effect starts, so it is not seen in two places during the
    // flight.
    removeCardEffectIcon(nullptr);
    // The glow flashes at the card for 0.4 seconds and is then placed at the target for its second
    // flash.
    glow->runAction(Sequence::create(
        Spawn::create(Sequence::create(FadeIn::create(0.2f), DelayTime::create(0.1f), FadeOut::create(0.1f)),
                      RotateBy::create(0.4f, 260)),
        Place::create(target)));
    // Particles leave at 0.4 and land at 1.3, the arrival icon appears at 0.7, and the helpers are
    // removed at 1.6.
    runAction(Sequence::create(
        DelayTime::create(0.4f), CallFunc::create([particles, path, glow] {
            InGameLayer* stage = GameLayerFlowController::sharedManager()->_inGameLayer;
            if (particles && stage) {
                stage->addObjectChild(particles.get());
                // The particles end their own sequence by removing themselves, so the last
                // callback has just the icon and the glow to clear.
                particles->runAction(Sequence::create(EaseInOut::create(BezierTo::create(0.9f, path), 2),
                                                      RemoveSelf::create(true)));
            }
            glow->runAction(Spawn::create(
                Sequence::create(FadeIn::create(0.1f), DelayTime::create(0.2f), FadeOut::create(0.1f)),
                RotateBy::create(0.4f, 130)));
        }),
        DelayTime::create(0.3f), CallFunc::create([arrival] {
            // 0.2 + 0.5 + 0.2 makes 0.9 seconds, which is the delay before the icon is removed.
            arrival->runAction(Sequence::create(FadeIn::create(0.2f), DelayTime::create(0.5f), FadeOut::create(0.2f)));
        }),
        DelayTime::create(0.9f), CallFunc::create([arrival, glow] {
            arrival->removeFromParentAndCleanup(true);
            glow->removeFromParentAndCleanup(true);
        })));
}

// Starts the lasting sign of a state, and reads nothing but the tag of the icon passed in. Both
// the end of a flight and the case without a battle come through here.
void CardSprite::showCardEffectIcon(Sprite* icon)
{
    if (!icon) return;
    const int kind = icon->getTag();
    if (kind == SpecialCardType_Blank) {
        // A blank card has no icon: its number and suit fade away instead, done 2.7 seconds after
        // this call.
        for (Sprite* layer : {numSprite.get(), suitSprite.get()})
            layer->runAction(Sequence::create(DelayTime::create(1.2f), FadeOut::create(1.5f)));
        return;
    }
    setFrame(effectIconSprite.get(), iconFrameFor(kind));
    effectIconSprite->setTag(kind);
    effectIconSprite->setVisible(true);
    const Color3B white(255, 255, 255);
    // Each kind gets a two-second cycle, one second fading out with a tint and one second fading
    // in while the colour returns to white, so that the next round starts from the plain picture.
    ActionInterval* pulse = nullptr;
    switch (kind) {
    case SpecialCardType_Poison:
        pulse = Sequence::create(Spawn::create(TintTo::create(1, 255, 0, 255), FadeOut::create(1)),
                                 Spawn::create(TintTo::create(1, white.r, white.g, white.b), FadeIn::create(1)));
        break;
    case SpecialCardType_Bomb:
        // The bomb also breathes between scale 0.9 and 1.1, each change taking the first half of
        // its second.
        pulse = Sequence::create(
            Spawn::create(FadeOut::create(1), ScaleTo::create(0.5f, 0.9f), TintTo::create(1, 0, 255, 255)),
            Spawn::create(FadeIn::create(1), ScaleTo::create(0.5f, 1.1f), TintTo::create(1, white.r, white.g, white.b)));
        break;
    default:
        pulse = Sequence::create(Spawn::create(FadeOut::create(1), TintTo::create(1, 0, 255, 255)),
                                 Spawn::create(FadeIn::create(1), TintTo::create(1, white.r, white.g, white.b)));
        break;
    }
    // Runs until removeCardEffectIcon or a new effect stops it.
    effectIconSprite->runAction(RepeatForever::create(pulse));
}

// Forgets the state and hides the icon at once. Number and suit are not restored here, so a blank
// card also needs resetBlankCard.
void CardSprite::resetSpecialCard()
{
    _specialEffect = SpecialCardType_None;
    removeCardEffectIcon(nullptr);
}

// Works on the card's own icon layer and ignores the argument, which is why callers here pass
// null.
void CardSprite::removeCardEffectIcon(Sprite*)
{
    effectIconSprite->stopAllActions();
    effectIconSprite->setVisible(false);
}

// Recognises a few timeline names and plays them as fades of the shine layer; the delay is not
// used. A null or unknown name stops the cycle and leaves the shine at the opacity it had.
void CardSprite::runAnimations(const char* name, float)
{
    shineSprite->stopAllActions();
    if (!name) return;
    const std::string timeline = name;
    if (timeline == "ShineOn" || timeline == "Shining" || timeline == "ShiningElement") {
        // One round takes 3 seconds: 1 to appear, 0.5 held and 1.5 to fade.
        shineSprite->runAction(RepeatForever::create(
            Sequence::create(FadeIn::create(1), DelayTime::create(0.5f), FadeOut::create(1.5f))));
    } else if (timeline == "Idle") {
        shineSprite->setOpacity(0);
    }
}

// The count covers actions on the card itself, so a pulsing icon or a running shine layer does not
// make it busy, while an effect flight does.
bool CardSprite::isConsiderAsIdle() const
{
    const unsigned int running = getNumberOfRunningActions();
    if (running == 0) return true;
    AnimationManager* manager = getAnimationManager();
    // A single action may still be a shine timeline, which counts as rest. Two or more actions are
    // busy whatever their names.
    if (!manager || running != 1) return false;
    const char* sequence = manager->getRunningTimelineName();
    if (!sequence) return false;
    const std::string name = sequence;
    return name == "ShineOn" || name == "Shining";
}
