/*
 * Hands createFor the step and its own init method; init stops before becomeGuidingPanel when the
 * base init fails, and the dim gradient covers just the part of the window below its middle.
 */
#include "Tutorial/TutorialBackpackMessagePopup.h"

#include "scene/LayerGradient.h"

using namespace engine;

TutorialBackpackMessagePopup* TutorialBackpackMessagePopup::create(TutorialState step)
{
    return createFor<TutorialBackpackMessagePopup>(step, &TutorialBackpackMessagePopup::initTutorialBackpackMessagePopup);
}

bool TutorialBackpackMessagePopup::initTutorialBackpackMessagePopup()
{
    if (!init(IDENTITY)) return false;
    becomeGuidingPanel(kPanelY);
    return true;
}

// Clear at the middle of the window, darkest at its bottom edge.
LayerGradient* TutorialBackpackMessagePopup::getDimLayerGradient()
{
    return createWindowGradient(0, 230, 0, windowSize().height / 2);
}
