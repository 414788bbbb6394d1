// The battle's scripted one-shot animations (poison bubbles, the card catch,
// the treasure box, the stop card, the firefly and the circle light). They
// are not effect-list records: they never hold the turn, and each sprite
// removes itself at the end of its timeline.
#include <cstdio>

#include "Battle/EffectObject.h"
#include "Battle/PlayerDevil.h"
#include "Battle/PlayerMain.h"
#include "Core/GameManager.h"
#include "Core/SoundManager.h"
#include "Deck/CardSprite.h"
#include "InGame/DevilAvatarSprite.h"
#include "InGame/InGameLayer.h"
#include "InGame/PlayerAvatarSprite.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/EaseInOut.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/FadeTo.h"
#include "actions/MoveTo.h"
#include "actions/RotateBy.h"
#include "actions/ScaleBy.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "base/Log.h"
#include "base/String.h"
#include "effects/ParticleSystem.h"
#include "scene/Layer.h"
#include "sprites/Sprite.h"
#include "textures/TextureCache.h"

using namespace engine;

namespace {
// The holder of the treasure box's sprites on the record's layer, replaced by every call.
constexpr int kHolderTag = 2000;
// Where the collected money flies: the gold label.
const Vec2 kGoldLabelPoint(118.5f, 555.2f);

// A missing frame falls back to an empty sprite, so callers can position, scale and animate the
// result without a null check. Opacity defaults to 0 because nearly all timelines here begin with
// a wait or a fade-in; a sprite that must show at once passes 255.
Sprite* frameSprite(const char* frame, const Vec2& at, float scale, uint8_t opacity = 0)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
    if (!sprite) sprite = Sprite::create();
    sprite->setPosition(at);
    sprite->setScale(scale);
    sprite->setOpacity(opacity);
    return sprite;
}

// Fade, scale and move run side by side, so the result lasts exactly the given seconds, not three
// times that.
FiniteTimeAction* fadeScaleMove(float seconds, uint8_t opacity, float scaleX, float scaleY, const Vec2& to)
{
    return Spawn::create(FadeTo::create(seconds, opacity), ScaleTo::create(seconds, scaleX, scaleY), MoveTo::create(seconds, to));
}
}  // namespace

void InGameLayer::addAnimtaionEffect(effectObject* record)
{
    if (!record) return;
    log("InGameLayer::addAnimtaionEffect() %d", record->getEffectId());
    Node* layer = record->getEffectLayer();
    // The target may be null here. The stop card and the firefly work without one, and the other
    // animations check it themselves and return.
    Node* target = record->getEffectTarget();
    if (!layer) return;
    // Whatever the id: a treasure box still playing on this layer is cut short.
    layer->removeChildByTag(kHolderTag, true);
    // Only the treasure box plays inside the holder, so one removal by tag clears all its sprites.
    // The other animations add their sprites straight to the layer, and a new call leaves those
    // running.
    Layer* holder = Layer::create();
    holder->setPosition(Vec2());
    layer->addChild(holder, 0, kHolderTag);
    switch (record->getEffectId()) {
    case animationEffect_Poison: playPoisonBubbles(layer, target); break;
    case animationEffect_CardCatch: playCardCatch(layer, target); break;
    case animationEffect_TreasureBox: playTreasureBox(holder, target); break;
    // All three start together and are timed by their own leading steps: the firefly needs 0.9 s
    // to arrive, and the circle light waits 1.0 s before it shows.
    case animationEffect_StopCard:
        playStopCard(layer);
        playFireflyCatch(layer);
        playCircleLight(layer, target);
        break;
    case animationEffect_FireflyCatch:
        playFireflyCatch(layer);
        playCircleLight(layer, target);
        break;
    case animationEffect_CircleLight: playCircleLight(layer, target); break;
    default: break;
    }
}

// A sprite's timeline, then its removal.
void InGameLayer::runAndRemove(Node* sprite, FiniteTimeAction* timeline)
{
    // The callback holds a reference, so the pointer is still valid when the sequence reaches it.
    // A timeline passed here must be finite, since removal is its last step.
    RefPtr<Node> kept = sprite;
    sprite->runAction(Sequence::create(timeline, CallFunc::create([this, kept] { removeFromParentFunc(kept.get()); })));
}

void InGameLayer::playPoisonBubbles(Node* layer, Node* target)
{
    if (!target) return;
    const Vec2 at = target->getPosition();
    // Offsets are relative to the target. With the target at (200, 300) the first bubble starts at
    // (140, 307), passes (155, 380) after 0.5 s and ends at (150, 440) after 1 s.
    struct Bubble {
        const char* frame;
        Vec2 start, middle, end;
    };
    const Bubble bubbles[] = {{"battle_effect_inGamePoison_1.png", {-60, 7}, {-45, 80}, {-50, 140}},
                              {"battle_effect_inGamePoison_2.png", {20, -8}, {-5, 60}, {10, 120}},
                              {"battle_effect_inGamePoison_3.png", {80, -15}, {40, 75}, {70, 180}}};
    for (const Bubble& bubble : bubbles) {
        Sprite* sprite = frameSprite(bubble.frame, at + bubble.start, 1);
        layer->addChild(sprite);
        runAndRemove(sprite, Sequence::create(fadeScaleMove(0.5f, 255, 1.1f, 1.2f, at + bubble.middle),
                                              fadeScaleMove(0.5f, 0, 0.9f, 1.0f, at + bubble.end)));
    }
}

// Everything starts in one call and is kept in step only by the delays at the head of each
// timeline: the devil's flash and silhouette until 0.6 s, the circle until 0.8 s, light and card
// from 0.7 s, coins from 1.9 s to 3.3 s. Changing one duration means checking the others. A target
// that is not a devil avatar plays nothing.
void InGameLayer::playCardCatch(Node* layer, Node* target)
{
    auto* avatar = dynamic_cast<DevilAvatarSprite*>(target);
    if (!avatar) return;
    const Vec2 at = avatar->getPosition();
    const float height = avatar->getContentSize().height;
    const float scale = avatar->getScale();
    // The silhouette is drawn from the upper point down to the lower one, where circle, light,
    // card and coins are centred. For a height of 200 the upper point is 160 above the avatar's
    // position and the lower one 100 above it.
    const Vec2 upper = at + Vec2(15, 0.4f * height + 80);
    const Vec2 lower = at + Vec2(11, 0.4f * height + 20);
    // The devil itself stays hidden; its own animations wait until the catch is under way.
    for (Node* part : {static_cast<Node*>(avatar->getDevilItem()), static_cast<Node*>(avatar),
                       static_cast<Node*>(avatar->getShadowSprite()), static_cast<Node*>(avatar->getDevialSprite())})
        if (part) part->setOpacity(0);
    // Pausing the avatar does not reach the actions of its second sprite, so these are stopped
    // separately; a fade still running there could make the hidden devil visible again.
    if (Sprite* second = avatar->getDevialSprite()) second->stopAllActions();
    avatar->pauseSchedulerAndActions();

    Sprite* copy = devilCopyOf(avatar);
    copy->setPosition(upper);
    copy->setScale(scale);
    copy->setOpacity(255);
    layer->addChild(copy);
    RefPtr<DevilAvatarSprite> caught = avatar;
    // This timeline also ends the pause set above: the avatar resumes after 0.2 + 0.1 + 1.0 = 1.3
    // s, long after the copy itself has faded out at 0.3 s. The resume step has to stay if the
    // copy's fades are changed.
    runAndRemove(copy, Sequence::create(FadeTo::create(0.2f, 127), FadeTo::create(0.1f, 0), DelayTime::create(1.0f),
                                        CallFunc::create([caught] { caught->resumeSchedulerAndActions(); })));

    Sprite* circle = frameSprite("battle_effect_catch_magiccircle.png", lower, scale);
    Sprite* silhouette = changeSpriteColorWithLight(devilCopyOf(avatar), Color3B(255, 255, 255), false);
    // The recolouring can yield no sprite. An empty one takes its place because the firefly
    // records below need a target to point at.
    if (!silhouette) silhouette = Sprite::create();
    silhouette->setAnchorPoint(Vec2(0.5f, 0.5f));
    silhouette->setPosition(upper);
    silhouette->setScale(scale);
    silhouette->setOpacity(0);
    layer->addChild(silhouette);
    runAndRemove(silhouette, Sequence::create(FadeTo::create(0.2f, 127), FadeTo::create(0.2f, 255),
                                              Spawn::create(MoveTo::create(0.2f, lower), ScaleTo::create(0.2f, 0))));
    layer->addChild(circle);
    // The circle reaches full opacity at 0.4 s, just as the silhouette starts to sink into it,
    // then spins one and a third turns while shrinking to nothing.
    runAndRemove(circle, Sequence::create(FadeTo::create(0.3f, 204), FadeTo::create(0.1f, 255),
                                          Spawn::create(RotateBy::create(0.4f, 480), ScaleTo::create(0.4f, 0))));

    // The records are held by the delayed calls until those run. At 0.2 s the silhouette is still
    // at the upper point, as its move begins only at 0.4 s, so the first stars appear there.
    RefPtr<effectObject> firefly = effectObject::create(animationEffect_Firefly, silhouette, this);
    RefPtr<effectObject> backwards = effectObject::create(animationEffect_FireflyInverse, silhouette, this);
    runLater(0.2f, [this, firefly] { addStarEffect(firefly.get()); });
    runLater(1.0f, [this, backwards] { addStarEffect(backwards.get()); });

    Sprite* light = frameSprite("battle_effect_catch_lightcards.png", lower, 1);
    layer->addChild(light);
    runAndRemove(light, Sequence::create(DelayTime::create(0.7f), FadeTo::create(0.1f, 255), DelayTime::create(0.3f),
                                         FadeTo::create(0.1f, 0)));

    CardSprite* card = CardSprite::create();
    // The card shows the current battle's devil as known to the game manager, not an id read from
    // the avatar. It starts at scale 0 and stays unseen until it grows between 0.7 s and 0.9 s.
    card->setDevilCardSprite(GameManager::sharedManager()->getDevil()->getDevilID(), CardNum_None, CardSuit_None);
    card->setPosition(lower);
    card->setScale(0);
    layer->addChild(card);
    runAndRemove(card, Sequence::create(DelayTime::create(0.7f), ScaleTo::create(0.2f, 1), FadeOut::create(0.3f),
                                        DelayTime::create(0.8f), Spawn::create(FadeOut::create(0.3f), ScaleTo::create(0.3f, 0))));

    Sprite* coins = frameSprite("battle_inGameTreasureBox_money_crosslight.png", lower, 1.25f);
    layer->addChild(coins);
    // The inner sequence takes 0.6 + 0.4 + 0.2 = 1.2 s, the same as the two full turns, so the
    // coins keep spinning until they vanish at the gold label. That point is fixed in the layer
    // and does not depend on the avatar.
    runAndRemove(coins, Sequence::create(DelayTime::create(1.9f), FadeTo::create(0.2f, 255),
                                         Spawn::create(RotateBy::create(1.2f, 720),
                                                       Sequence::create(DelayTime::create(0.6f),
                                                                        EaseInOut::create(MoveTo::create(0.4f, kGoldLabelPoint), 2),
                                                                        ScaleTo::create(0.2f, 0)))));
}

// The devil's picture (from the avatar's image name) cut like its second sprite.
Sprite* InGameLayer::devilCopyOf(DevilAvatarSprite* avatar)
{
    Sprite* copy = nullptr;
    String* image = avatar->getImageStr();
    Texture2D* texture = image ? TextureCache::getInstance()->addImage(image->getString()) : nullptr;
    // Using the second sprite's texture rectangle makes the copy show the same part of the
    // picture; without that sprite the whole texture is used. With no image name or no texture the
    // result is an empty sprite, never null, and the caller has to add it to a layer.
    if (texture && avatar->getDevialSprite()) copy = Sprite::createWithTexture(texture, avatar->getDevialSprite()->getTextureRect());
    else if (texture) copy = Sprite::createWithTexture(texture);
    if (!copy) copy = Sprite::create();
    copy->setAnchorPoint(Vec2(0.5f, 0.5f));
    return copy;
}

void InGameLayer::playTreasureBox(Node* holder, Node* target)
{
    if (!target) return;
    const Vec2 at = target->getPosition();
    Sprite* box = frameSprite("battle_inGameTreasureBox_close.png", at + Vec2(0, 28), 1.5f, 255);
    holder->addChild(box);
    // The box drops 8 points, is squashed and springs back: the two ScaleBy steps multiply to 1,
    // so 1.5 becomes 1.35 by 1.65 and then 1.5 again at 1.2 s. The money starts to appear 0.1 s
    // later.
    runAndRemove(box, Sequence::create(FadeIn::create(0.2f), MoveTo::create(0.5f, at + Vec2(0, 20)),
                                       ScaleBy::create(0.3f, 0.9f, 1.1f), ScaleBy::create(0.2f, 1.1111112f, 0.90909094f),
                                       DelayTime::create(0.8f), FadeTo::create(0.2f, 153), ScaleTo::create(0.1f, 0)));
    Sprite* money = frameSprite("battle_inGameTreasureBox_money.png", at + Vec2(0, 20), 1.5f);
    holder->addChild(money);
    runAndRemove(money, Sequence::create(DelayTime::create(1.3f), FadeTo::create(0.2f, 153), FadeTo::create(0.1f, 255),
                                         DelayTime::create(0.8f), ScaleTo::create(0.2f, 0)));
    Sprite* light = frameSprite("battle_inGameTreasureBox_money_light.png", at + Vec2(0, 20), 1.5f);
    holder->addChild(light);
    // The glow is at its brightest at 2.4 s, the moment the money begins to shrink, and is gone at
    // 2.9 s.
    runAndRemove(light, Sequence::create(DelayTime::create(2.1f), FadeIn::create(0.3f),
                                         Spawn::create(FadeTo::create(0.5f, 0), ScaleTo::create(0.5f, 0))));
    Sprite* cross = frameSprite("battle_inGameTreasureBox_money_crosslight.png", at + Vec2(-8, 23), 1.5f);
    holder->addChild(cross);
    // The cross light appears with the money at 1.3 s and leaves for the gold label at 1.6 + 1.3 =
    // 2.9 s, when the glow has ended. Its wait, flight and shrink add up to the 2.1 s of the
    // rotation, so it turns until it disappears at 3.7 s.
    runAndRemove(cross, Sequence::create(DelayTime::create(1.3f), FadeTo::create(0.3f, 255),
                                         Spawn::create(RotateBy::create(2.1f, 1500),
                                                       Sequence::create(DelayTime::create(1.3f),
                                                                        MoveTo::create(0.6f, kGoldLabelPoint),
                                                                        ScaleTo::create(0.2f, 0)))));
    // The sound plays as the box appears, not when the light reaches the label.
    SoundManager::sharedManager()->playsfx(SE_ExpGoldGain);
}

Vec2 InGameLayer::getStopCardPos() const
{
    // Whole numbers, the halving rounding toward zero.
    const int heroX = playerAvatarSprite ? static_cast<int>(playerAvatarSprite->getPositionX()) : 0;
    // A missing avatar counts as 0. Only the difference is halved, so an odd distance rounds
    // toward the hero: hero 100 and devil 301 give 200, hero 301 and devil 100 give 201. The
    // height comes from the devil alone.
    const int devilX = devilAvatarSprite ? static_cast<int>(devilAvatarSprite->getPositionX()) : 0;
    const int devilY = devilAvatarSprite ? static_cast<int>(devilAvatarSprite->getPositionY()) : 0;
    return Vec2(static_cast<float>(heroX + (devilX - heroX) / 2), static_cast<float>(devilY + 50));
}

void InGameLayer::playStopCard(Node* layer)
{
    const Vec2 at = getStopCardPos();
    Sprite* first = frameSprite("battle_effect_stopcard.png", at, 1);
    Sprite* second = frameSprite("battle_effect_stopcard.png", at, 1);
    layer->addChild(first);
    layer->addChild(second);
    // The second card stays invisible until the first one's timeline starts it at 0.6 s, so the
    // callback keeps a reference to it. It swells to 1.5 and returns to 1, since 1.5 times
    // 0.6666667 is 1, and is removed at 1.0 s.
    RefPtr<Sprite> flash = second;
    runAndRemove(first, Sequence::create(
        FadeIn::create(0.1f), ScaleTo::create(0.5f, 5), CallFunc::create([this, flash] {
            runAndRemove(flash.get(), Sequence::create(Spawn::create(FadeIn::create(0.2f), ScaleBy::create(0.1f, 1.5f)),
                                                       Spawn::create(FadeOut::create(0.2f), ScaleBy::create(0.1f, 0.6666667f))));
        }),
        FadeOut::create(0.1f), DelayTime::create(0.2f), FadeIn::create(0.1f), DelayTime::create(0.4f),
        ScaleTo::create(0.4f, 1, 0.3f), ScaleBy::create(0.5f, 50, 1),
        Spawn::create(ScaleBy::create(0.6f, 1, 1000), FadeOut::create(0.6f))));
}

void InGameLayer::playFireflyCatch(Node* layer)
{
    GameManager* game = GameManager::sharedManager();
    // Start and end come from the game's devil and player, not from the record's target, and both
    // are read once when the timeline is built. The firefly is largest halfway through the flight
    // and shrinks to 0 exactly on arrival.
    Sprite* firefly = frameSprite("battle_effect_catch_hotaru.png", getAvatarAbsorbPos(game->getDevil()), 0);
    layer->addChild(firefly);
    runAndRemove(firefly, Sequence::create(Spawn::create(FadeTo::create(0.3f, 255), ScaleTo::create(0.3f, 0.5f)),
                                           Spawn::create(MoveTo::create(0.6f, getAvatarAbsorbPos(game->getPlayer())),
                                                         Sequence::create(ScaleTo::create(0.3f, 2), ScaleTo::create(0.3f, 0)))));
}

void InGameLayer::playCircleLight(Node* layer, Node* target)
{
    if (!target) return;
    // The target's position is relative to its parent, so the parent's own position is added: (10,
    // 20) inside a parent at (100, 200) gives (110, 220). One level is resolved, and a parent's
    // scale or rotation is not taken into account.
    const Vec2 parentAt = target->getParent() ? target->getParent()->getPosition() : Vec2();
    Sprite* light = frameSprite("battle_effect_circlelight.png", target->getPosition() + parentAt, 1);
    layer->addChild(light);
    runAndRemove(light, Sequence::create(DelayTime::create(1.0f), Spawn::create(FadeTo::create(0.3f, 255), ScaleTo::create(0.3f, 1.2f)),
                                         Spawn::create(FadeTo::create(0.3f, 0), ScaleTo::create(0.3f, 1))));
}

void InGameLayer::addStarEffect(effectObject* record)
{
    // The sound comes before the checks, so it plays even when no stars can be shown.
    SoundManager::sharedManager()->playsfx(SE_UnlockLevel);
    if (!record || !record->getEffectLayer()) return;
    const char* file = record->getEffectId() == animationEffect_Firefly          ? "effect_hotaru.plist"
                       : record->getEffectId() == animationEffect_FireflyInverse ? "effect_hotaru_inverse.plist"
                                                                                 : nullptr;
    if (!file) return;
    ParticleSystem* stars = ParticleSystem::create(file);
    if (!stars) return;
    // The effect id doubles as the node's tag, so the two star effects can be told apart among the
    // layer's children.
    stars->setTag(record->getEffectId());
    stars->setScale(1.5f);
    if (Node* target = record->getEffectTarget()) stars->setPosition(target->getPosition());
    stars->setAutoRemoveOnFinish(true);
    // Order 5 draws the stars above children added with the default order.
    record->getEffectLayer()->addChild(stars, 5);
}
