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
#include "actions/FadeTo.h"
#include "actions/MoveBy.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "effects/ParticleSystem.h"
#include "labels/LabelBMFont.h"
#include "labels/LabelTTF.h"
#include "sprites/Sprite.h"
#include "textures/Image.h"
#include "textures/Texture2D.h"

using namespace engine;

namespace {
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
        burst->runAction(DelayTime::create(1.0f));
        effect->setEffectNode(4, burst);
    }
    addEffect(effect);
}

void InGameLayer::addGeneralParticleEffect(const std::string& file, const Vec2& point, float duration)
{
    ParticleSystem* particles = ParticleSystem::create(file);
    Effect* effect = Effect::effect();
    effect->effectType = EffectType_Particle;
    if (particles) {
        if (duration > 0) particles->setDuration(duration);
        particles->setPosition(point);
        addChild(particles, 10);
        particles->runAction(DelayTime::create(std::max(0.0f, particles->getDuration())));
        effect->setEffectNode(4, particles);
    }
    addEffect(effect);
}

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

void InGameLayer::addPopUpWordEffectWithPNGBg(const std::string& text, const std::string& picture, const Vec2& point)
{
    Effect* effect = Effect::effect();
    effect->effectType = EffectType_PictureWord;
    Node* parts[2] = {Sprite::create(picture), wordLabel(text, "adobe_fan_heiti_std.fnt")};
    for (int i = 0; i < 2; ++i) {
        Node* part = parts[i];
        if (!part) continue;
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
    auto* label = banner ? dynamic_cast<LabelTTF*>(banner->getEffectNode(3)) : nullptr;
    if (!label) {
        banner = Effect::effect();
        banner->effectType = EffectType_DevilMessage;
        Sprite* background = Sprite::createWithSpriteFrameName("battle_inGameEffectBg.png");
        if (!background) background = Sprite::create();
        background->setPosition(Vec2(433, 500));
        background->runAction(MoveBy::create(0.2f, Vec2(-160, 0)));
        addChild(background, 5);
        label = blackText("");
        if (label) {
            const Size& size = background->getContentSize();
            label->setPosition(Vec2(size.width / 2, size.height / 2));
            label->setOpacity(0);
            label->runAction(FadeIn::create(0.2f));
            background->addChild(label);
        }
        banner->setEffectNode(1, background);
        banner->setEffectNode(3, label);
    }
    banner->isHold = true;
    if (label && label->getString() != text) label->setString(text);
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
    bubble->runAction(Sequence::create(EaseBackOut::create(ScaleTo::create(0.2f, 1)), DelayTime::create(1.0f),
                                       EaseBackIn::create(ScaleTo::create(0.2f, 0))));
    if (LabelTTF* words = blackText(text)) {
        const Size& size = bubble->getContentSize();
        words->setPosition(Vec2(size.width / 2, size.height / 2 + 15));
        words->setOpacity(0);
        bubble->addChild(words);
        words->runAction(Sequence::create(DelayTime::create(0.2f), FadeIn::create(0.2f), DelayTime::create(0.8f),
                                          FadeTo::create(0, 0)));
        effect->setEffectNode(3, words);
    }
    effect->setEffectNode(1, bubble);
    addEffect(effect);
}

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
    RefPtr<Node> kept = node;  // counted apart from this call's own reference
    node->removeFromParentAndCleanup(true);
    log("%d", static_cast<int>(node->retainCount()) - 1);
}

Sprite* InGameLayer::changeSpriteColorWithLight(Sprite* sprite, const Color3B& color, bool light)
{
    Texture2D* texture = sprite ? sprite->getTexture() : nullptr;
    Image* source = texture ? texture->getImage() : nullptr;
    if (!source || texture->getContentSize().width <= 0 || sprite->isTextureRectRotated()) {
        log("InGameLayer::changeSpriteColorWithLight: no upright picture to copy");
        return nullptr;
    }
    // The sprite's rectangle is in points; the picture is in pixels.
    const float scale = static_cast<float>(source->getWidth()) / texture->getContentSize().width;
    const Rect& rect = sprite->getTextureRect();
    const int left = static_cast<int>(std::lround(rect.origin.x * scale));
    const int top = static_cast<int>(std::lround(rect.origin.y * scale));
    const int width = std::min(static_cast<int>(std::lround(rect.size.width * scale)), source->getWidth() - left);
    const int height = std::min(static_cast<int>(std::lround(rect.size.height * scale)), source->getHeight() - top);
    if (left < 0 || top < 0 || width <= 0 || height <= 0) {
        log("InGameLayer::changeSpriteColorWithLight: the sprite's rectangle lies outside its picture");
        return nullptr;
    }
    const uint8_t tint[3] = {color.r, color.g, color.b};
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const uint8_t* from = source->getData().data() + (static_cast<size_t>(top + y) * source->getWidth() + left) * 4;
        uint8_t* to = pixels.data() + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, from += 4, to += 4) {
            for (int c = 0; c < 3; ++c) to[c] = light ? static_cast<uint8_t>(std::min(255, from[c] + tint[c])) : tint[c];
            to[3] = from[3];
        }
    }
    Image* copy = Image::create();
    if (!copy->initWithRawData(pixels.data(), width, height)) {
        log("InGameLayer::changeSpriteColorWithLight: the tinted picture could not be made");
        return nullptr;
    }
    return Sprite::createWithTexture(Texture2D::createWithImage(copy));
}
