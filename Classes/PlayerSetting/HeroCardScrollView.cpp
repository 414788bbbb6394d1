/*
 * Pages the hero boards sideways, hides the room's buttons while a finger moves, and turns the
 * scroll offset into a page number.
 */
#include "PlayerSetting/HeroCardScrollView.h"

#include <cmath>

#include "Core/GameLayerFlowController.h"
#include "GameMenu/GameMenuLayer.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "input/TouchDispatcher.h"

using namespace engine;

HeroCardScrollView* HeroCardScrollView::create(const Size& viewSize, Node* container)
{
    auto* view = new HeroCardScrollView();
    if (!view->initWithViewSize(viewSize, container)) {
        // The view joins the autorelease pool only after a successful set-up, so a failed one is
        // deleted directly.
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

void HeroCardScrollView::registerWithTouchDispatcher()
{
    TouchDispatcher::getInstance()->addTargetedDelegate(this, -128, false);
}

void HeroCardScrollView::touchMoved(Touch* touch)
{
    GameMenuLayer* hub = GameLayerFlowController::sharedManager()->_gameMenuLayer;
    PlayerSettingLayer* room = hub ? hub->getPlayerSettingLayer() : nullptr;
    // A room shown without a hub is still this pager's delegate.
    if (!room) room = dynamic_cast<PlayerSettingLayer*>(getDelegate());
    if (room) room->setButtonVisible(false);
    ScrollView::touchMoved(touch);
}

int HeroCardScrollView::getHorizontalPageNumber() const
{
    // Rounds to the nearest page: offset -140 gives 1.4, so page 2, and -150 gives 1.5, so page 3.
    // The result is not clamped: offset 60 gives page 0.
    return 1 + static_cast<int>(std::lround(-getContentOffset().x / kPageWidth));
}
