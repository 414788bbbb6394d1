/*
 * Lays out a mailbox row once in init and then refills it for each message in reload. The sprites
 * and labels hang under _contentNode, so hiding that one node blanks the row while the cell itself
 * stays in place. reload picks a set of frames by message type and hands it to showFrames, which
 * swaps pictures without touching the layout.
 */
#include "UIElement/MessageCell.h"

#include "Core/Utilities.h"
#include "base/Log.h"
#include "Core/MessageData.h"
#include "labels/LabelTTF.h"
#include "sprites/Sprite.h"

namespace {

const char* const kNewsSide = "mailbox_cell_news_side.png";
const char* const kNewsMid = "mailbox_cell_news_mid.png";
const char* const kNewsIconNew = "mailbox_cell_news_icon_new.png";
const char* const kNewsIconRead = "mailbox_cell_news_icon_read.png";

engine::LabelTTF* blackLabel(const char* text, float size)
{
    engine::LabelTTF* label = engine::LabelTTF::create(text, "Arial", size);
    label->setColor(engine::Color3B(0, 0, 0));
    return label;
}

}  // namespace

MessageCell* MessageCell::create()
{
    auto* cell = new MessageCell();
    if (cell->init()) {
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}

MessageCell::~MessageCell() = default;

bool MessageCell::init()
{
    if (!engine::TableViewCell::init()) return false;
    const float w = kWidth, h = kHeight;
    setContentSize(engine::Size(w, h));
    _contentNode = engine::Node::create();
    addChild(_contentNode.get());

    _rightSide = frameSpriteOrEmpty(kNewsSide);
    // Both caps use the same picture; the right one is mirrored and anchored at its outer edge, so
    // it ends exactly at x = 230.
    _rightSide->setFlipX(true);
    _rightSide->setAnchorPoint(engine::Vec2(1, 0.5f));
    _rightSide->setPosition(engine::Vec2(w, h / 2));
    _contentNode->addChild(_rightSide.get());
    _leftSide = frameSpriteOrEmpty(kNewsSide);
    _leftSide->setAnchorPoint(engine::Vec2(0, 0.5f));
    _leftSide->setPosition(engine::Vec2(0, h / 2));
    _contentNode->addChild(_leftSide.get());

    _middle = frameSpriteOrEmpty(kNewsMid);
    _middle->setPosition(engine::Vec2(w / 2, h / 2));
    const float midWidth = _middle->getContentSize().width;
    // The body is stretched to fill the space between the caps: with caps 10 wide and a middle 5
    // wide, the scale is (230 - 20) / 5 = 42. The check avoids dividing by zero when the sprite is
    // empty.
    if (midWidth > 0) {
        const float caps = _rightSide->getContentSize().width + _leftSide->getContentSize().width;
        _middle->setScaleX((w - caps) / midWidth);
    }
    _contentNode->addChild(_middle.get());

    _icon = frameSpriteOrEmpty(kNewsIconNew);
    const float iconWidth = _icon->getContentSize().width;
    // Title and button are placed from the icon: one 30 wide has its centre at 25, the title then
    // starts at 50 and the button is centred at 195.
    const float iconX = iconWidth / 2 + 10;
    _icon->setPosition(engine::Vec2(iconX, h / 2));
    _contentNode->addChild(_icon.get());

    _titleLabel = blackLabel("", 15);
    _titleLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    _titleLabel->setPosition(engine::Vec2(iconX + iconWidth / 2 + 10, h / 2));
    _contentNode->addChild(_titleLabel.get());

    _openButton = frameSpriteOrEmpty("button_small_green.png");
    _openButton->setPosition(engine::Vec2(iconX + 170, h / 2));
    _contentNode->addChild(_openButton.get());
    _openLabel = blackLabel("打開", 16);
    const engine::Size button = _openButton->getContentSize();
    _openLabel->setPosition(engine::Vec2(button.width / 2, button.height / 2));
    _openButton->addChild(_openLabel.get());
    return true;
}

bool MessageCell::handleGetProfilePicCompleted(const std::string& fbid, engine::Sprite* picture)
{
    (void)fbid;
    (void)picture;
    return false;
}

// The middle keeps the scale that init worked out from the news pictures, so the other sets need
// the same widths to fill the row without gaps or overlaps.
void MessageCell::showFrames(const char* side, const char* middle, const char* icon)
{
    _rightSide->setDisplayFrameWithName(side);
    _leftSide->setDisplayFrameWithName(side);
    _middle->setDisplayFrameWithName(middle);
    _icon->setDisplayFrameWithName(icon);
}

void MessageCell::reload(MessageData* data)
{
    _messageData = data;
    if (!data) {
        _contentNode->setVisible(false);
        return;
    }
    // The cell may have been blanked by an earlier null message, so it has to be shown again.
    _contentNode->setVisible(true);
    switch (data->mType) {
    case 1:
        // Only this type looks at isRead; type 3 shows the new-news icon whether read or not.
        showFrames(kNewsSide, kNewsMid, data->isRead ? kNewsIconRead : kNewsIconNew);
        break;
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
        showFrames("mailbox_cell_gift_side.png", "mailbox_cell_gift_mid.png", "mailbox_cell_gift_icon.png");
        break;
    case 3:
        showFrames("mailbox_cell_frd_side.png", "mailbox_cell_frd_mid.png", kNewsIconNew);
        break;
    default:
        break;  // an unknown kind keeps the frames of the last message shown
    }
    engine::String* title = data->getMTitle();
    // The label is set even when the message has no title, or it would keep the previous message's
    // text.
    _titleLabel->setString(title ? title->getCString() : "");
}
