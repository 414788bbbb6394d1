/*
 * Dims the whole window behind a magic circle and keeps the circle and its background turning once
 * the popup has finished showing. The constructor loads the sprite sheet, since load() looks its
 * pictures up by frame name. load() fills the picture fields and showFinished() starts the
 * animation on them. A picture whose frame is missing is logged and its field stays null, which
 * the later steps test before they use it.
 */
#include "Popup/NetworkLoadingPopup.h"

#include <cstdint>
#include <vector>

#include "actions/FadeTo.h"
#include "actions/RepeatForever.h"
#include "actions/RotateBy.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "base/Log.h"
#include "scene/Director.h"
#include "scene/LayerColor.h"

using namespace engine;

namespace {
constexpr uint8_t kDimAlpha = 150;

// A full turn over 16 s while the opacity steps low, high, low, high … in
// 2 s fades, for ever.
Action* turnAndPulse(uint8_t low, uint8_t high)
{
    std::vector<FiniteTimeAction*> pulses;
    // Each round takes 2 + 2 s, so four rounds fill 16 s, as long as the turn of kTurnSeconds.
    // Change one and the other must follow, or turn and pulse no longer end together.
    for (int i = 0; i < 4; ++i) {
        pulses.push_back(FadeTo::create(2, low));
        pulses.push_back(FadeTo::create(2, high));
    }
    return RepeatForever::create(
        Spawn::create(RotateBy::create(NetworkLoadingPopup::kTurnSeconds, 360), Sequence::create(pulses)));
}
}  // namespace

NetworkLoadingPopup* NetworkLoadingPopup::create() { return createAutoreleased<NetworkLoadingPopup>(IDENTITY); }

NetworkLoadingPopup::NetworkLoadingPopup() { preloadSpriteSheet("net_loading.plist"); }

NetworkLoadingPopup::~NetworkLoadingPopup()
{
    _circle = nullptr;
    _backgroundHalf = nullptr;
    _mirroredHalf = nullptr;
    _textBack = nullptr;
    _circleText = nullptr;
    _hintLabel = nullptr;
}

Node* NetworkLoadingPopup::initBackground()
{
    const Size window = Director::getInstance()->getWinSize();
    LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, kDimAlpha), window.width, window.height);
    // The layer starts half a window left of and below the popup's origin, at (-160, -240) for a
    // 320 × 480 window, so it covers the window when the popup stands at its middle.
    dim->setPosition(Vec2(-window.width / 2, -window.height / 2));
    return dim;
}

Sprite* NetworkLoadingPopup::addPicture(const char* frame, const Vec2& position)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
    if (!sprite) {
        log("NetworkLoadingPopup: no frame %s", frame);
        return nullptr;
    }
    sprite->setPosition(position);
    addChild(sprite);
    return sprite;
}

void NetworkLoadingPopup::load()
{
    MZPopup::load();
    _backgroundHalf = addPicture("net_loading_magic_circle_bg.png", Vec2());
    _mirroredHalf = addPicture("net_loading_magic_circle_bg.png", Vec2());
    if (_backgroundHalf) {
        // Each half moves by half its height so that the two meet at y = 0: at a height of 100
        // they go to -50 and 50.
        const float height = _backgroundHalf->getContentSize().height;
        _backgroundHalf->setPosition(Vec2(0, -height / 2));
        _mirroredHalf->setFlipY(true);
        _mirroredHalf->setPosition(Vec2(0, height / 2));
    }
    _circle = addPicture("net_loading_magic_circle.png", Vec2());
    if (_circle) _circle->setOpacity(127);
    _textBack = addPicture("net_loading_magic_circle_text_back.png", Vec2());
    _circleText = addPicture("net_loading_magic_circle_text.png", Vec2());
    // A missing circle counts as height 0, which puts the hint at y = -15; under a circle 200 high
    // it stands at -115.
    const float circleHeight = _circle ? _circle->getContentSize().height : 0;
    _hintLabel = LabelTTF::create("請保持網絡連線穩定", "Arial", 12);
    _hintLabel->setPosition(Vec2(0, -circleHeight / 2 - 15));
    addChild(_hintLabel.get());
}

void NetworkLoadingPopup::showFinished()
{
    MZPopup::showFinished();
    showAnimation();
}

void NetworkLoadingPopup::showAnimation()
{
    if (_circle) _circle->runAction(turnAndPulse(102, 178));
    for (Sprite* half : {_backgroundHalf.get(), _mirroredHalf.get()})
        if (half) half->runAction(turnAndPulse(25, 76));
}
