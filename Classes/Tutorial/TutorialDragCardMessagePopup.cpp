/*
 * Follows the usual pattern of createFor with an init method.
 */
#include "Tutorial/TutorialDragCardMessagePopup.h"

#include "scene/LayerGradient.h"

using namespace engine;

namespace {
constexpr float kUndimmedHand = 100;
}

TutorialDragCardMessagePopup* TutorialDragCardMessagePopup::create(TutorialState step)
{
    return createFor<TutorialDragCardMessagePopup>(step, &TutorialDragCardMessagePopup::initTutorialDragCardMessagePopup);
}

bool TutorialDragCardMessagePopup::initTutorialDragCardMessagePopup()
{
    if (!init(IDENTITY)) return false;
    becomeGuidingPanel(kPanelY);
    return true;
}

LayerGradient* TutorialDragCardMessagePopup::getDimLayerGradient()
{
    // The opacity falls from 230 at the top edge to 0 at height 100. In a window 640 high the
    // gradient starts at 100 and is 540 high.
    return createWindowGradient(230, 0, kUndimmedHand, windowSize().height - kUndimmedHand);
}
