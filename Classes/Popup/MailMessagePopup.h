#pragma once
#include "base/RefPtr.h"
#include "Core/MessageData.h"
#include "UIElement/MZPopup.h"

// The page of one text message, with OK and delete; delete takes the message
// out of the inbox and saves.
class MailMessagePopup : public MZPopup {
public:
    static constexpr int IDENTITY = 9;
    // A null message shows "公告" / "暫無內容". Auto-released.
    static MailMessagePopup* create(MessageData* message);
    MailMessagePopup() { _bgType = 0; }
    ~MailMessagePopup() override;

    MZMenuItem* initCloseItem() override;
    void load() override;
    bool buttonPressed(engine::Ref* sender) override;

    virtual MessageData* getData() const { return _data.get(); }
    virtual void setData(MessageData* message) { _data = message; }

    MZMenuItem* getDeleteItem() const { return _deleteItem.get(); }
    engine::LabelTTF* getBodyLabel() const { return _bodyLabel.get(); }

private:
    engine::RefPtr<MZMenuItem> _deleteItem;
    engine::RefPtr<MessageData> _data;
    engine::RefPtr<engine::LabelTTF> _bodyLabel;
};
