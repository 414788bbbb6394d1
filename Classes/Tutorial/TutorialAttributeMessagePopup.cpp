/*
 * Builds a tutorial popup with an element wheel and four coloured glows pulsing behind it. The
 * wheel is created and placed first because each glow takes its position from it, and it is moved
 * back above the glows at the end.
 */
#include "Tutorial/TutorialAttributeMessagePopup.h"

#include "Core/Utilities.h"
#include "actions/FadeTo.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
const Vec2 kWheelAt(0, 150);
}  // namespace

TutorialAttributeMessagePopup* TutorialAttributeMessagePopup::create(TutorialState step)
{
    return createFor<TutorialAttributeMessagePopup>(step,
                                                    &TutorialAttributeMessagePopup::initTutorialAttributeMessagePopup);
}

TutorialAttributeMessagePopup::~TutorialAttributeMessagePopup()
{
    attributeWheel = nullptr;
    greenGlow = nullptr;
    redGlow = nullptr;
    blueGlow = nullptr;
    yellowGlow = nullptr;
}

bool TutorialAttributeMessagePopup::initTutorialAttributeMessagePopup()
{
    if (!init(IDENTITY)) return false;
    setPosY(kPanelY);
    attributeWheel = frameSpriteOrEmpty("four_element.png");
    attributeWheel->setPosition(kWheelAt);
    addChild(attributeWheel.get());
    greenGlow = addGlow("four_element_back_green.png", Vec2(61, 15));
    redGlow = addGlow("four_element_back_red.png", Vec2(0, 73));
    blueGlow = addGlow("four_element_back_blue.png", Vec2(-61, 15));
    yellowGlow = addGlow("four_element_back_yellow.png", Vec2(0, -43));
    // Drawn above the glows, which were added after it.
    reorderChild(attributeWheel.get(), attributeWheel->getZOrder());
    return true;
}

Sprite* TutorialAttributeMessagePopup::addGlow(const char* frame, const Vec2& offset)
{
    Sprite* glow = frameSpriteOrEmpty(frame);
    glow->setScale(2);
    // With the wheel at (0, 150), the green offset (61, 15) puts that glow at (61, 165).
    glow->setPosition(attributeWheel->getPosition() + offset);
    addChild(glow);
    // Opacity goes to 255 in one second and to 105 in the next, without end, so the glow dims but
    // never vanishes.
    glow->runAction(RepeatForever::create(Sequence::create(FadeTo::create(1, 255), FadeTo::create(1, 105))));
    return glow;
}
