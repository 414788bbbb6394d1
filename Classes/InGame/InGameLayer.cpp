#include "InGame/InGameLayer.h"

#include <string>

#include "UIBase/AnimSprite.h"
#include "scene/Director.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
InGameLayer* s_running = nullptr;  // not owned: the stage holds it while set
}

InGameLayer* InGameLayer::create() { return createAutoreleased<InGameLayer>(); }

bool InGameLayer::init() { return AnimLayer::initWithReader(nullptr); }

InGameLayer::~InGameLayer()
{
    if (s_running == this) s_running = nullptr;
}

InGameLayer* InGameLayer::running() { return s_running; }

void InGameLayer::onEnter()
{
    AnimExtLayer::onEnter();
    s_running = this;
}

void InGameLayer::onExit()
{
    if (s_running == this) s_running = nullptr;
    AnimExtLayer::onExit();
}

Vec2 InGameLayer::getEffectPosition(bool devilSide) const
{
    Node* avatar = devilSide ? _devilAvatar : _playerAvatar;
    if (avatar) return avatar->getPosition();
    const Size win = Director::getInstance()->getWinSize();
    return Vec2(win.width / 2, devilSide ? win.height * 0.75f : win.height * 0.25f);
}

void InGameLayer::addObjectChild(Node* node)
{
    if (node) addChild(node);
}

void InGameLayer::removeFromParentFunc(Node* node)
{
    if (node) node->removeFromParentAndCleanup(true);
}

namespace {
bool isIdleOrResting(const Node* avatar)
{
    if (!avatar || avatar->getNumberOfRunningActions() == 0) return true;
    auto* sprite = dynamic_cast<const AnimSprite*>(avatar);
    const char* timeline = sprite ? sprite->getAnimationName() : nullptr;
    if (!timeline) return false;
    std::string name = timeline;
    return name == "HeroIdle" || name == "HeroIdleWithEyeBlink";
}
}  // namespace

bool InGameLayer::isAllAnimationEnd() const
{
    return getNumberOfRunningActions() == 0 && isIdleOrResting(_playerAvatar);
}

void InGameLayer::setAvatars(Node* player, Node* devil)
{
    _playerAvatar = player;
    _devilAvatar = devil;
}

void InGameLayer::changeSpriteColorWithLight(Sprite* sprite, const Color3B& color, bool)
{
    if (sprite) sprite->setColor(color);
}
