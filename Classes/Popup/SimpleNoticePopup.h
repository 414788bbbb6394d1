#pragma once
#include <string>

#include "UIElement/MZNoticePopup.h"

enum SimpleNoticeType {
    SimpleNoticeType_None = 0,
    SimpleNoticeType_Gem = 1,
    SimpleNoticeType_Coin = 2,
    SimpleNoticeType_FriendPoint = 3,
    SimpleNoticeType_Potion = 4,
    SimpleNoticeType_Backpack = 5,
    SimpleNoticeType_Warning = 6,
    SimpleNoticeType_Gear = 7,
};

// The game's one-button notice: an icon of its kind, a title and a body.
// This first form shows them; the body's placement beside the icon comes
// with the notices' own screen.
class SimpleNoticePopup : public MZNoticePopup {
public:
    static constexpr int IDENTITY = 4;
    static SimpleNoticePopup* create(SimpleNoticeType type, const std::string& title, const std::string& body);
    bool init(SimpleNoticeType type, const std::string& title, const std::string& body);

    void load() override;
    virtual engine::Sprite* getIcon() const { return _icon.get(); }
    virtual void setIcon(engine::Sprite* icon) { _icon = icon; }
    virtual SimpleNoticeType getNoticeType() const { return _noticeType; }

    // The icon's frame of a kind; null for kinds without one.
    static const char* iconFrame(SimpleNoticeType type);

private:
    engine::RefPtr<engine::Sprite> _icon;
    SimpleNoticeType _noticeType = SimpleNoticeType_None;
};
