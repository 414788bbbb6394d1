// The battle's smaller effects: explosions and particle effects, pop-up
// words, the devil's banner and chat bubble, and the helpers the card
// sprites' effects use (the effect position, the removal callback and the
// tinted copy of a sprite).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Battle/Effect.h"
#include "InGame/InGameLayer.h"
#include "InGame/PackedList.h"
#include "InGame/PlayerAvatarSprite.h"
#include "actions/DelayTime.h"
#include "actions/EaseBackIn.h"
#include "actions/EaseBackOut.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/FadeTo.h"
#include "actions/MoveBy.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "effects/ParticleSystem.h"
#include "labels/LabelBMFont.h"
#include "labels/LabelTTF.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrame.h"
#include "sprites/SpriteFrameCache.h"
#include "textures/Image.h"
#include "textures/Texture2D.h"

using namespace engine;

namespace {
// How much a lit copy brightens each colour channel.
constexpr int kLightGain = 50;

// Word labels are made with a placeholder, then given their text.
LabelBMFont* wordLabel(const std::string& text, const std::string& font)
{
    LabelBMFont* label = LabelBMFont::create("+1000", font);
    if (label) label->setString(text);
    return label;
}

LabelTTF* blackText(const std::string& text)
{
    LabelTTF* label = LabelTTF::create(text, "Arial", 13);
    if (label) label->setColor(Color3B(0, 0, 0));
    return label;
}
}  // namespace

// The list carries x at position 1 and y at position 2; position 0 is not read here, though it
// counts towards the length of 3. Coordinates lose their fraction, "120.750000" becoming 120.
void InGameLayer::addExplosionEffect(Array* list)
{
    if (!packed::hasItems(list, 3, "InGameLayer::addExplosionEffect")) return;
    ParticleSystem* burst = ParticleSystem::create("explode.plist");
    Effect* effect = Effect::effect();
    effect->effectType = EffectType_Explosion;
    if (burst) {
        burst->setScale(0.5f);
        burst->setPosition(Vec2(static_cast<float>(packed::intAt(list, 1)), static_cast<float>(packed::intAt(list, 2))));
        addChild(burst);
        // The delay changes nothing on the burst; it just keeps an action running on the node for
        // one second.
        burst->runAction(DelayTime::create(1.0f));
        effect->setEffectNode(4, burst);
    }
    // The effect is queued even when the particle file gave nothing, and then it has no node.
    addEffect(effect);
}

void InGameLayer::addGeneralParticleEffect(const std::string& file, const Vec2& point, float duration)
{
    ParticleSystem* particles = ParticleSystem::create(file);
    Effect* effect = Effect::effect();
    effect->effectType = EffectType_Particle;
    if (particles) {
        // A duration of 0 or less keeps the one from the particle file.
        if (duration > 0) particles->setDuration(duration);
        particles->setPosition(point);
        addChild(particles, 10);
        // The node keeps an action for as long as its particles are emitted. A negative duration
        // is raised to 0, since a delay cannot be shorter than nothing.
        particles->runAction(DelayTime::create(std::max(0.0f, particles->getDuration())));
        effect->setEffectNode(4, particles);
    }
    addEffect(effect);
}

// Scaling and fading run side by side: the word fades in during the 0.2 s in which it shrinks to
// 0.8, then holds for 1 s, 1.2 s in total. It does not fade out here.
void InGameLayer::addPopUpWordEffect(const std::string& text, const Vec2& point, const std::string& font)
{
    Effect* effect = Effect::effect();
    effect->effectType = EffectType_PopUpWord;
    if (LabelBMFont* word = wordLabel(text, font)) {
        word->setOpacity(0);
        word->setPosition(point);
        addChild(word, 5);
        word->runAction(Sequence::create(ScaleTo::create(0.2f, 0.8f), DelayTime::create(1.0f)));
        word->runAction(FadeIn::create(0.2f));
        effect->setEffectNode(2, word);
    }
    addEffect(effect);
}

Effect* InGameLayer::addFloatingWordEffect(const std::string& text, const Vec2& point, const std::string& font,
                                           float holdSeconds)
{
    // One floating word at a time: while one is shown, the caller gets that effect back and the
    // new text, point and hold time are dropped. This differs from the devil's banner, which takes
    // over a new text.
    if (Effect* shown = getEffectByType(EffectType_FloatingWord)) return shown;
    Effect* effect = Effect::effect();
    effect->effectType = EffectType_FloatingWord;
    if (LabelBMFont* word = wordLabel(text, font)) {
        word->setOpacity(0);
        word->setPosition(point);
        addChild(word, 5);
        word->runAction(Sequence::create(ScaleTo::create(0.2f, 0.5f), DelayTime::create(holdSeconds),
                                         ScaleTo::create(0.2f, 1.0f)));
        // Lasts exactly as long as the scaling above, 0.4 s plus the hold, so the word vanishes
        // while it grows back to full size. A hold of 1 s makes 1.4 s. Change the times of both
        // sequences together.
        word->runAction(Sequence::create(FadeIn::create(0.2f), DelayTime::create(holdSeconds), FadeOut::create(0.2f)));
        effect->setEffectNode(2, word);
    }
    addEffect(effect);
    return effect;
}

void InGameLayer::addPopUpWordEffectWithPNGBg(const std::string& text, const std::string& picture, const Vec2& point)
{
    Effect* effect = Effect::effect();
    effect->effectType = EffectType_PictureWord;
    // The picture is a frame of the loaded sheets or a file of its own.
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(picture);
    // The order matters: the index gives both the layer and the effect slot, so the picture lies
    // at 5 in slot 1 and the word above it at 6 in slot 2.
    Node* parts[2] = {frame ? Sprite::createWithSpriteFrame(frame) : Sprite::create(picture),
                      wordLabel(text, "adobe_fan_heiti_std.fnt")};
    for (int i = 0; i < 2; ++i) {
        Node* part = parts[i];
        if (!part) continue;
        // The picture springs up from nothing, while the word starts at its normal size and is
        // hidden by its opacity alone.
        if (i == 0) part->setScale(0);
        part->setOpacity(0);
        part->setPosition(point);
        addChild(part, 5 + i);
        part->runAction(Sequence::create(ScaleTo::create(0.2f, 1.3f), ScaleTo::create(0.2f, 0.8f), DelayTime::create(0.8f)));
        part->runAction(FadeIn::create(0.2f));
        effect->setEffectNode(i + 1, part);
    }
    addEffect(effect);
}

void InGameLayer::addGeneralDebuffEffect(const std::string& text)
{
    // One banner: a later text only replaces the shown one.
    Effect* banner = getEffectByType(EffectType_DevilMessage);
    // The label is read back from slot 3, where it is stored further down. A devil message without
    // a label there is not reused and a new banner is built.
    auto* label = banner ? dynamic_cast<LabelTTF*>(banner->getEffectNode(3)) : nullptr;
    if (!label) {
        banner = Effect::effect();
        banner->effectType = EffectType_DevilMessage;
        Sprite* background = Sprite::createWithSpriteFrameName("battle_inGameEffectBg.png");
        if (!background) background = Sprite::create();
        // Starts to the right and slides in: from x 433 by -160 to 273 in 0.2 s.
        background->setPosition(Vec2(433, 500));
        background->runAction(MoveBy::create(0.2f, Vec2(-160, 0)));
        addChild(background, 5);
        label = blackText("");
        if (label) {
            // The label is a child of the background, so its position is measured inside the
            // picture and it slides along with it.
            const Size& size = background->getContentSize();
            label->setPosition(Vec2(size.width / 2, size.height / 2));
            label->setOpacity(0);
            label->runAction(FadeIn::create(0.2f));
            background->addChild(label);
        }
        banner->setEffectNode(1, background);
        banner->setEffectNode(3, label);
    }
    // Set on a reused banner as well as on a new one.
    banner->isHold = true;
    if (label && label->getString() != text) label->setString(text);
    // A reused banner is already in the list, and adding it again would enter it twice.
    if (!effectArry->containsObject(banner)) addEffect(banner);
}

void InGameLayer::addGeneralChatBubbleEffect(const std::string& text)
{
    Effect* effect = Effect::effect();
    effect->effectType = EffectType_DevilMessage;
    Sprite* bubble = Sprite::createWithSpriteFrameName("battle_ingame_bubble.png");
    if (!bubble) bubble = Sprite::create();
    bubble->setScale(0);
    bubble->setPosition(Vec2(200, 470));
    addChild(bubble, 5);
    // The bubble opens in 0.2 s, stays for 1 s and closes in 0.2 s, 1.4 s in total.
    bubble->runAction(Sequence::create(EaseBackOut::create(ScaleTo::create(0.2f, 1)), DelayTime::create(1.0f),
                                       EaseBackIn::create(ScaleTo::create(0.2f, 0))));
    if (LabelTTF* words = blackText(text)) {
        const Size& size = bubble->getContentSize();
        words->setPosition(Vec2(size.width / 2, size.height / 2 + 15));
        words->setOpacity(0);
        bubble->addChild(words);
        // The words wait until the bubble is open and vanish at 0.2 + 0.2 + 0.8 = 1.2 s, the
        // moment it begins to close. If the bubble's times change, these must follow.
        words->runAction(Sequence::create(DelayTime::create(0.2f), FadeIn::create(0.2f), DelayTime::create(0.8f),
                                          FadeTo::create(0, 0)));
        effect->setEffectNode(3, words);
    }
    effect->setEffectNode(1, bubble);
    addEffect(effect);
}

// On the devil's side the point lies half a circle width to the left of the magic circle's
// position and 20 below it: a circle at (200, 400) that is 100 wide gives (150, 380). Without the
// sprite concerned the result is the origin.
Vec2 InGameLayer::getEffectPosition(bool devilSide) const
{
    if (devilSide) {
        if (!magicCircleSprite2) return Vec2();
        return magicCircleSprite2->getPosition() + Vec2(-magicCircleSprite2->getContentSize().width / 2, -20);
    }
    return playerAvatarSprite ? playerAvatarSprite->getPosition() : Vec2();
}

void InGameLayer::addObjectChild(Node* node)
{
    if (node) addChild(node);
}

void InGameLayer::removeFromParentFunc(Node* node)
{
    if (!node) return;
    log("%d", static_cast<int>(node->retainCount()));
    // Keeps the node alive through the removal, so that its count can still be read for the second
    // log line. The 1 taken off there is this reference: a node held by its parent alone logs 1
    // and then 0.
    RefPtr<Node> kept = node;  // counted apart from this call's own reference
    node->removeFromParentAndCleanup(true);
    log("%d", static_cast<int>(node->retainCount()) - 1);
}

// The sprite's frame read upright (a frame stored rotated in its sheet is
// turned back) into a picture of its content size, each pixel then
// brightened by 50 or painted in the colour, its alpha kept. Reading the
// texels the sprite shows gives the same picture with or without a
// renderer, and leaves the given sprite as it was.
Sprite* InGameLayer::changeSpriteColorWithLight(Sprite* sprite, const Color3B& color, bool light)
{
    SpriteFrame* frame = sprite ? sprite->displayFrame() : nullptr;
    // Gathers what the finished picture depends on, from texture and frame to flips, colour and
    // mode, to serve as the key among the pictures already made. A new input that alters the
    // pixels has to join this key, or an older picture would be returned for it.
    const TintedPicture wanted = frame ? TintedPicture{frame->getTexture(), frame->getRect(), frame->isRotated(),
                                                       frame->getOffset(), sprite->getContentSize(), sprite->isFlipX(),
                                                       sprite->isFlipY(), color, light, nullptr}
                                       : TintedPicture{};
    for (const TintedPicture& made : _tintedPictures) {
        // A match costs no pixel work: the caller gets a new sprite on the stored texture.
        if (frame && made.sameSource(wanted)) return Sprite::createWithTexture(made.tinted.get());
    }
    // The pixels are read from a fresh sprite of the same frame, so the flips set below do not
    // touch the given one.
    Sprite* upright = frame ? Sprite::createWithSpriteFrame(frame) : nullptr;
    RefPtr<Image> texels = upright ? upright->renderedImage() : nullptr;
    const Size size = sprite ? sprite->getContentSize() : Size();
    const float scale = Texture2D::getContentScaleFactor();
    // Content sizes are in points and the picture is in pixels. Rounding up keeps a partly covered
    // last pixel: 50.25 points at a scale of 2 give 100.5, so 101 pixels.
    const int width = static_cast<int>(std::ceil(size.width * scale));
    const int height = static_cast<int>(std::ceil(size.height * scale));
    // A null sprite or a sprite without a frame leaves texels null and is turned away here too, so
    // the code below may use both without another test.
    if (!texels || width <= 0 || height <= 0) {
        log("InGameLayer::changeSpriteColorWithLight: no picture to copy");
        return nullptr;
    }
    if (sprite->isFlipX() || sprite->isFlipY()) {
        upright->setFlipX(sprite->isFlipX());
        upright->setFlipY(sprite->isFlipY());
        texels = upright->renderedImage();
    }
    // A trimmed frame sits in its untrimmed size by its offset (y up).
    const Vec2& offset = frame->getOffset();
    // The trimmed picture is centred and then shifted. At scale 1, 60 pixels in a width of 100
    // with an offset of 5 start at 20 + 5 = 25. The vertical offset is subtracted because image
    // rows count downwards: 40 in 80 with an offset of 10 start at row 10.
    const int left = static_cast<int>(std::lround((width - texels->getWidth()) / 2.0f + offset.x * scale));
    const int top = static_cast<int>(std::lround((height - texels->getHeight()) / 2.0f - offset.y * scale));
    // Starts fully transparent, so the trimmed margin around the frame stays clear.
    Image* picture = Image::createFilled(width, height, 0, 0, 0, 0);
    for (int y = 0; y < texels->getHeight(); ++y) {
        for (int x = 0; x < texels->getWidth(); ++x) {
            // Red sits in the highest byte and alpha in the lowest. 0xF0102080 is red 240, green
            // 16, blue 32, alpha 128; lit, it becomes 255 (290 capped), 66 and 82. Without the cap
            // the cast to 8 bits would wrap 290 round to 34.
            const uint32_t p = texels->pixelAt(x, y);
            const int r = static_cast<int>(p >> 24), g = static_cast<int>((p >> 16) & 0xFF), b = static_cast<int>((p >> 8) & 0xFF);
            const uint8_t alpha = static_cast<uint8_t>(p & 0xFF);
            if (light) {
                picture->setPixel(left + x, top + y, static_cast<uint8_t>(std::min(255, r + kLightGain)),
                                  static_cast<uint8_t>(std::min(255, g + kLightGain)),
                                  static_cast<uint8_t>(std::min(255, b + kLightGain)), alpha);
            } else {
                // The pixel's own colour is dropped and its alpha alone keeps the outline, so the
                // result is a flat silhouette.
                picture->setPixel(left + x, top + y, color.r, color.g, color.b, alpha);
            }
        }
    }
    Texture2D* tinted = Texture2D::createWithImage(picture);
    // A picture is remembered only once it has a texture, so a failed attempt is tried again at
    // the next call. The texture is set on the stored copy because the key itself is constant.
    if (tinted) {
        _tintedPictures.push_back(wanted);
        _tintedPictures.back().tinted = tinted;
    }
    return Sprite::createWithTexture(tinted);
}
