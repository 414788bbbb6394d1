/*
 * Shows one test button and reports taps on it or on the close item as handled.
 */
#include "Popup/TestPopup.h"

using namespace engine;

TestPopup* TestPopup::create() { return createAutoreleased<TestPopup>(IDENTITY); }

TestPopup::~TestPopup() { _testItem = nullptr; }

void TestPopup::load()
{
    MZPopup::load();
    _testItem = makeButton(MZMenuItemType_LongGreen, "Test", Vec2(0, 0));
    _menu->addChild(_testItem.get());
}

bool TestPopup::buttonPressed(Ref* sender)
{
    // Worked out before the base call, so nothing that call changes can affect the result.
    const bool closing = _closeItem && sender == _closeItem.get();
    MZPopup::buttonPressed(sender);
    return closing || (_testItem && sender == _testItem.get());
}
