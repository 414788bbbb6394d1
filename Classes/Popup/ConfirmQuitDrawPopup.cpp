/*
 * Runs the base load first, then sets the title and adds a black body of two lines just above the
 * centre.
 */
#include "Popup/ConfirmQuitDrawPopup.h"

#include "labels/LabelTTF.h"

using namespace engine;

ConfirmQuitDrawPopup* ConfirmQuitDrawPopup::create() { return createAutoreleased<ConfirmQuitDrawPopup>(IDENTITY); }

void ConfirmQuitDrawPopup::load()
{
    MZConfirmationPopup::load();
    setTitle("放棄召喚?");
    LabelTTF* body = LabelTTF::create("機率又上升了!\n真的要放棄嗎?", "Arial", 15);
    body->setColor(Color3B::BLACK);
    body->setPosition(Vec2(0, 10));
    addChild(body);
}
