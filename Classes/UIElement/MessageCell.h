#pragma once
#include <string>

#include "base/RefPtr.h"
#include "widgets/TableViewCell.h"

namespace engine {
class LabelTTF;
class Sprite;
}
class MessageData;

// One 230 × 60 mailbox row: side caps and a stretched body, a kind icon, the
// title and an "open" button picture (taps go to the table's delegate).
// Reloading changes only frames and text.
class MessageCell : public engine::TableViewCell {
public:
    static constexpr float kWidth = 230, kHeight = 60;

    static MessageCell* create();
    ~MessageCell() override;

    virtual MessageData* getMessageData() const { return _messageData.get(); }
    bool init() override;
    // The mail cell never waits for pictures.
    virtual bool handleGetProfilePicCompleted(const std::string& fbid, engine::Sprite* picture);

    // Null shows nothing.
    void reload(MessageData* data);

    engine::Node* getContentNode() const { return _contentNode.get(); }
    engine::Sprite* getIcon() const { return _icon.get(); }
    engine::Sprite* getLeftSide() const { return _leftSide.get(); }
    engine::Sprite* getRightSide() const { return _rightSide.get(); }
    engine::Sprite* getMiddle() const { return _middle.get(); }
    engine::Sprite* getOpenButton() const { return _openButton.get(); }
    engine::LabelTTF* getTitleLabel() const { return _titleLabel.get(); }
    engine::LabelTTF* getOpenLabel() const { return _openLabel.get(); }

private:
    void showFrames(const char* side, const char* middle, const char* icon);

    engine::RefPtr<MessageData> _messageData;
    engine::RefPtr<engine::Node> _contentNode;
    engine::RefPtr<engine::Sprite> _openButton;
    engine::RefPtr<engine::Sprite> _icon;
    engine::RefPtr<engine::LabelTTF> _titleLabel;
    engine::RefPtr<engine::LabelTTF> _openLabel;
    engine::RefPtr<engine::Sprite> _rightSide;
    engine::RefPtr<engine::Sprite> _leftSide;
    engine::RefPtr<engine::Sprite> _middle;
};
