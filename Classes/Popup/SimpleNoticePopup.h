#pragma once
#include <string>

#include "UIElement/MZNoticePopup.h"

// The icon kinds of the generic notice.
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

// The generic one-button notice: an icon by its type, a title and a body.
// Closing the server-maintenance notice ends the application.
class SimpleNoticePopup : public MZNoticePopup {
public:
    static constexpr int IDENTITY = 4;
    // Auto-released; the caller shows it.
    static SimpleNoticePopup* create(int type, const char* title, const char* body);
    ~SimpleNoticePopup() override;

    void load() override;
    bool buttonPressed(engine::Ref* sender) override;
    void setBody(std::string text) override;

    virtual engine::Sprite* getIcon() const { return _icon.get(); }
    virtual void setIcon(engine::Sprite* icon) { _icon = icon; }
    virtual int getNoticeType() const { return _noticeType; }

    // The icon's sprite frame of a type; null for types without one.
    static const char* iconFrameName(int type);

private:
    engine::RefPtr<engine::Sprite> _icon;
    int _noticeType = SimpleNoticeType_None;
};
