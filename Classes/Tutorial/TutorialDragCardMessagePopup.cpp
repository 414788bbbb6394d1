#include "Tutorial/TutorialDragCardMessagePopup.h"

#include "scene/Director.h"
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
    setPosY(kPanelY);
    showDimLayerGradient();
    hideComfirmButton();
    disableBlocker();
    return true;
}

LayerGradient* TutorialDragCardMessagePopup::getDimLayerGradient()
{
    const Size win = Director::getInstance()->getWinSize();
    LayerGradient* dim = LayerGradient::create(Color4B(0, 0, 0, 230), Color4B(0, 0, 0, 0));
    dim->setContentSize(Size(win.width, win.height - kUndimmedHand));
    dim->setPosition(Vec2(-win.width / 2, -win.height / 2 + kUndimmedHand));
    return dim;
}
