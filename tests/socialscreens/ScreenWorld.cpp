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

}  // namespace screentest
