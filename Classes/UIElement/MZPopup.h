#pragma once
#include "base/RefPtr.h"
#include "labels/LabelTTF.h"
#include "sprites/Sprite.h"
#include "Tools/Popup/RQPopup.h"
#include "UIElement/MZMenuItem.h"

// The game's standard popup: a background picture chosen by its kind, an
// optional title banner and a close button; while shown over the hub it
// switches the hub's button bar off.
class MZPopup : public RQPopup {
public:
    enum BackgroundKind { Background_None = 9, Background_Last = 9 };

    static MZPopup* create();
    ~MZPopup() override;

    engine::Node* initBackground() override;
    void load() override;
    bool buttonPressed(engine::Ref* sender) override;
    void show(RQPopupDelegate* delegate) override;
    void hideFinished() override;

    virtual bool getIsItemClosePressed() const { return _isItemClosePressed; }
    virtual void setIsItemClosePressed(bool pressed) { _isItemClosePressed = pressed; }
    virtual MZMenuItem* initCloseItem();
    virtual void loadStoneBackground();
    virtual void setTitle(const char* title);
    virtual void closeItemPressed();

    int getBgType() const { return _bgType; }
    engine::Sprite* getTitleBanner() const { return _titleBanner.get(); }
    engine::LabelTTF* getTitleLabel() const { return _titleLabel.get(); }
    MZMenuItem* getCloseItem() const { return _closeItem.get(); }
    bool getIsMainMenuDisabled() const { return _isMainMenuDisabled; }

    // The picture file of a background kind; "" for kinds without one.
    static const char* backgroundFile(int kind);

protected:
    // The menu callback of every button the popup builds.
    void onButton(engine::Ref* sender) { buttonPressed(sender); }
    MZMenuItem* makeButton(MZMenuItemType type, const char* label, const engine::Vec2& position);

    int _bgType = 0;
    engine::RefPtr<engine::Sprite> _titleBanner;
    engine::RefPtr<engine::LabelTTF> _titleLabel;
    engine::RefPtr<MZMenuItem> _closeItem;
    bool _isItemClosePressed = false;
    bool _isMainMenuDisabled = false;
};
