#include "Tutorial/TutorialBackpackMessagePopup.h"

#include "scene/Director.h"
#include "scene/LayerGradient.h"

using namespace engine;

TutorialBackpackMessagePopup* TutorialBackpackMessagePopup::create(TutorialState step)
{
    return createFor<TutorialBackpackMessagePopup>(step, &TutorialBackpackMessagePopup::initTutorialBackpackMessagePopup);
}

bool TutorialBackpackMessagePopup::initTutorialBackpackMessagePopup()
{
    if (!init(IDENTITY)) return false;
    setPosY(kPanelY);
    showDimLayerGradient();
    hideComfirmButton();
    disableBlocker();
    return true;
}

// Clear at the middle of the window, darkest at its bottom edge.
LayerGradient* TutorialBackpackMessagePopup::getDimLayerGradient()
{
    const Size win = Director::getInstance()->getWinSize();
    LayerGradient* dim = LayerGradient::create(Color4B(0, 0, 0, 0), Color4B(0, 0, 0, 230));
    dim->setContentSize(Size(win.width, win.height / 2));
    dim->setPosition(Vec2(-win.width / 2, -win.height / 2));
    return dim;
}
