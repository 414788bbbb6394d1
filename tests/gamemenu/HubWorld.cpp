/*
 * Prepares the state the hub tests start from and reads back what the hub shows. SetUp fixes the
 * clock and registers a player past the tutorial with stamina 5 of 5. Tests then change stamina,
 * progress or battle state, and openHub goes through the flow controller, running frames until the
 * layer exists. State the hub is built from has to be set before openHub.
 */
#include "HubWorld.h"

#include "Core/CCDate.h"
#include "Core/GameManager.h"
#include "GamePopupManager.h"
#include "Tools/Popup/RQPopup.h"
#include "Tutorial/TutorialManager.h"
#include "base/Clock.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrameCache.h"

using namespace engine;

namespace {
constexpr time_t kNow = 1800000000;
}

void HubWorld::SetUp()
{
    // Fixed before the base set-up, so any time read there already agrees with kNow.
    Clock::setFixedTime(kNow);
    FlowWorld::SetUp();
    registerPlayer(4321, TutorialManager::FinishedState);
    setStamina(5, 5, 0);
}

GameMenuLayer* HubWorld::openHub(int page)
{
    flow()->_nextGameMenuState = page;
    flow()->switchState(GameState_GameMenu);
    // Gives up after 60 frames; the caller then gets null.
    for (int frame = 0; frame < 60 && !hub(); ++frame) frames(1);
    advance(0.6f);
    return hub();
}

void HubWorld::setStamina(int stamina, int maximum, long secondsSinceStart)
{
    game()->setPlayerSTA(stamina);
    game()->setPlayerMaxSTA(maximum);
    // With the clock at kNow, 100 seconds since the start stores 1799999900.
    game()->setPlayerStartSTARegenTime(CCDate(static_cast<long>(Clock::now()) - secondsSinceStart));
}

void HubWorld::setProgress(int progress, int selected, int opened)
{
    game()->_progressLevel = progress;
    game()->_curLevel = selected;
    game()->getSystemData()->openedLevelCount = opened;
}

void HubWorld::comeBackFromBattle(bool firstClear)
{
    game()->_curGameState = GameState_InGame;
    game()->_isFirstClear = firstClear;
}

int HubWorld::shownWithIdentity(int identity) const
{
    int count = 0;
    // Only direct children count; a popup nested deeper is not found.
    for (Node* parent : {static_cast<Node*>(hub()), static_cast<Node*>(runningScene())}) {
        if (!parent) continue;
        for (Node* child : parent->getChildren()) {
            auto* popup = dynamic_cast<RQPopup*>(child);
            count += popup && popup->getIdentity() == identity;
        }
    }
    return count;
}

bool HubWorld::showsFrame(Sprite* sprite, const std::string& frame)
{
    SpriteFrame* wanted = SpriteFrameCache::getInstance()->spriteFrameByName(frame);
    return sprite && wanted && sprite->isFrameDisplayed(wanted);
}

Vec2 HubWorld::worldPoint(Node* node)
{
    // A position is relative to the parent, so the parent converts it.
    Node* parent = node ? node->getParent() : nullptr;
    return parent ? parent->convertToWorldSpace(node->getPosition()) : (node ? node->getPosition() : Vec2());
}
