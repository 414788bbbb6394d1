/*
 * Shows a message that can be set, changed or cleared at any time, above one button that serves as
 * the close item. The label exists only while there is text.
 */
#include "UIElement/MZNoticePopup.h"

using namespace engine;

MZNoticePopup* MZNoticePopup::create()
{
    return createAutoreleased<MZNoticePopup>(2);
}

MZNoticePopup::~MZNoticePopup() { _bodyLabel = nullptr; }

MZMenuItem* MZNoticePopup::initCloseItem()
{
    return makeButton(MZMenuItemType_MidGreen, "確定", Vec2(0, -getContentSize().height / 2 + 35));
}

void MZNoticePopup::setBody(std::string text)
{
    // Empty text removes the label and drops the reference, so a later text builds a fresh one.
    if (text.empty()) {
        if (_bodyLabel) _bodyLabel->removeFromParent();
        _bodyLabel = nullptr;
        return;
    }
    if (_bodyLabel) {
        _bodyLabel->setString(text);
        return;
    }
    _bodyLabel = LabelTTF::create(text, "Arial", 20);
    _bodyLabel->setColor(Color3B::BLACK);
    _bodyLabel->setPosition(Vec2(0, 0));
    addChild(_bodyLabel.get());
}
