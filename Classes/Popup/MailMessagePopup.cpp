/*
 * Builds a page from one message, held by a counted reference so that it outlives its removal from
 * the inbox. Presses go to the base class first; what that leaves is compared with the delete
 * button, which removes the message, saves and starts the close.
 */
#include "Popup/MailMessagePopup.h"

#include "Core/GameManager.h"
#include "Core/RecordStoreManager.h"
#include "Core/Utilities.h"

using namespace engine;

MailMessagePopup* MailMessagePopup::create(MessageData* message)
{
    auto* popup = new MailMessagePopup();
    popup->_data = message;  // before init: the build reads it
    popup->init(IDENTITY);
    popup->autorelease();
    return popup;
}

MailMessagePopup::~MailMessagePopup()
{
    _deleteItem = nullptr;
    _data = nullptr;
    _bodyLabel = nullptr;
}

MZMenuItem* MailMessagePopup::initCloseItem()
{
    const Size size = getContentSize();
    // The offsets scale with the popup's size. The delete button uses the same ones with x
    // negated, so the two stand level and mirrored.
    MZMenuItem* ok = makeButton(MZMenuItemType_LongGreen, nullptr, Vec2(size.width / 4.4f, -size.height / 2.8f));
    ok->setLabelText("確認", 16);
    return ok;
}

void MailMessagePopup::load()
{
    MZPopup::load();
    const Size size = getContentSize();
    const bool known = _data != nullptr;
    // A message without a title gets an empty one; the stock title is kept for having no message
    // at all.
    setTitle(known && _data->getMTitle() ? _data->getMTitle()->getCString() : (known ? "" : "公告"));
    const std::string body = known ? (_data->getMContent() ? _data->getMContent()->getString() : "") : "暫無內容";
    _bodyLabel = LabelTTF::create(body, "Arial", 14);
    _bodyLabel->setColor(Color3B::BLACK);
    _bodyLabel->setPosition(Vec2(0, 0));
    adjustTTFLabelLengthForChinese(_bodyLabel.get(), Size(size.width * 3 / 4, size.height * 2 / 5));
    addChild(_bodyLabel.get());
    _deleteItem = makeButton(MZMenuItemType_LongRed, nullptr, Vec2(-size.width / 4.4f, -size.height / 2.8f));
    _deleteItem->setLabelText("刪除", 16);
    _menu->addChild(_deleteItem.get());
}

bool MailMessagePopup::buttonPressed(Ref* sender)
{
    if (MZPopup::buttonPressed(sender)) return true;
    if (!_deleteItem || sender != _deleteItem.get()) return false;
    Array* messages = GameManager::sharedManager()->getInboxData()->messageArray.get();
    // Without an inbox array or a message nothing is removed, but the save and the close still
    // run.
    if (messages && _data) messages->removeObject(_data.get());
    RecordStoreManager::sharedManager()->save();
    triggerClose();
    return true;
}
