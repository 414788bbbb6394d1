/*
 * Drives popups the way a player and their opener would, on a clock the test controls. Opening or
 * answering settles the animations, while a tap or typing advances a single frame, so a test can
 * look at the moment right after a touch.
 */
#include "ScreenWorld.h"

#include "GamePopupManager.h"
#include "scene/Director.h"
#include "Tools/Popup/RQPopup.h"

using namespace engine;

namespace screentest {

void ScreenWorld::open(RQPopup* popup, RQPopupDelegate* delegate)
{
    popups()->showPopup(popup, nullptr, stage(), kOpenerZ, delegate);
    settle();
}

Scene* ScreenWorld::stage() { return Director::getInstance()->getRunningScene(); }

// A node's position is relative to its parent, so the parent converts it; a node without one is
// taken to be in screen space already.
Vec2 ScreenWorld::onScreen(Node* node)
{
    Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

void ScreenWorld::tapAt(const Vec2& screenPoint)
{
    InputEntry::testTap(screenPoint);
    clock.advanceFrames(1);
}

void ScreenWorld::tapNode(Node* node) { tapAt(onScreen(node)); }

bool ScreenWorld::typeInto(Node* box, const std::string& text)
{
    tapNode(box);
    const bool typed = InputEntry::testTypeText(text);
    clock.advanceFrames(1);
    return typed;
}

RQPopup* ScreenWorld::showQueued(RQPopupDelegate* delegate)
{
    RQPopup* shown = popups()->dequeuePopupToNode(stage(), kOpenerZ, delegate);
    settle();
    return shown;
}

std::string ScreenWorld::lastBody() const
{
    const std::string inner = lastInner();
    const size_t start = inner.find("\"reqBody\" : ");
    const size_t end = inner.rfind(", \"b_Env\"");
    if (start == std::string::npos || end == std::string::npos) return "";
    // 12 is the length of the search key: with start 10 and end 40 the body is the 18 characters
    // from 22.
    return inner.substr(start + 12, end - start - 12);
}

void ScreenWorld::answerBody(const std::string& resBody)
{
    answer(clienttest::innerAnswer(sent().back().tag, resBody, game()->getPlayerData()->playerId));
    settle();
}

}  // namespace screentest
