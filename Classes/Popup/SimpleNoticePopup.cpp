/*
 * Builds a notice whose text position depends on its icon. create stores the type, init leads to
 * load, which places the icon, and only then does setBody arrange the text around it. Closing
 * compares the displayed text with the maintenance message to decide whether the application ends.
 */
#include "Popup/SimpleNoticePopup.h"

#include "Core/LanguageManager.h"
#include "base/Log.h"
#include "scene/Director.h"

using namespace engine;

namespace {
// Indexed by SimpleNoticeType, so a new type needs an entry at its own number and a higher upper
// bound in iconFrameName.
const char* const kIconFrames[] = {
    nullptr,
    "icon/common_icon_gem.png",
    "icon/common_icon_coin.png",
    "icon/common_icon_fdpoint.png",
    "icon/common_icon_potion.png",
    "icon/common_icon_backpack.png",
    "icon/common_icon_warning.png",
    "icon/common_icon_gear.png",
};
}  // namespace

SimpleNoticePopup* SimpleNoticePopup::create(int type, const char* title, const char* body)
{
    auto* popup = new SimpleNoticePopup();
    popup->_noticeType = type;  // load reads it
    popup->init(IDENTITY);
    // A null text becomes an empty one, because a std::string cannot be built from a null pointer.
    popup->setTitle(title ? title : "");
    popup->setBody(body ? body : "");
    popup->autorelease();
    return popup;
}

SimpleNoticePopup::~SimpleNoticePopup() { _icon = nullptr; }

const char* SimpleNoticePopup::iconFrameName(int type)
{
    return type >= 0 && type <= SimpleNoticeType_Gear ? kIconFrames[type] : nullptr;
}

void SimpleNoticePopup::load()
{
    MZNoticePopup::load();
    const char* frame = iconFrameName(_noticeType);
    if (!frame) return;
    Sprite* icon = Sprite::createWithSpriteFrameName(frame);
    // _icon stays null here, so setBody centres the text as for a notice without an icon.
    if (!icon) {
        log("SimpleNoticePopup: no icon frame %s", frame);
        return;
    }
    icon->setPosition(Vec2(0, getContentSize().height / 2 - 75));
    setIcon(icon);
    addChild(icon);
}

void SimpleNoticePopup::setBody(std::string text)
{
    MZNoticePopup::setBody(text);
    if (!_bodyLabel) return;
    if (_icon) {
        // With a popup 300 high and an icon 40 high, the icon is centred at 75, its bottom is 55
        // and the text is centred at 5.
        const float iconBottom = _icon->getPositionY() - _icon->getContentSize().height / 2;
        _bodyLabel->setPosition(Vec2(0, iconBottom - 50));
        _bodyLabel->setDimensions(Size(240, 80));
    } else {
        _bodyLabel->setPosition(Vec2(0, 0));
        _bodyLabel->setDimensions(Size(240, 100));
    }
}

bool SimpleNoticePopup::buttonPressed(Ref* sender)
{
    if (!_closeItem || sender != _closeItem.get()) return MZPopup::buttonPressed(sender);
    triggerClose();
    // The maintenance notice closes the game at once, without its hide animation.
    const std::string maintenance =
        LanguageManager::sharedManager()->getLocalizedStringByKey(MessageKey_ServerStatusRepairBody)->getString() +
        "\n\n";
    // Only an exact match counts, including the two line breaks at the end, so code that raises
    // this notice must add them to the message.
    if (_bodyLabel && _bodyLabel->getString() == maintenance) Director::getInstance()->end();
    return true;
}
