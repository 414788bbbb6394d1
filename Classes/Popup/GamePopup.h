#pragma once
#include "base/RefPtr.h"
#include "sprites/Sprite.h"
#include "Tools/Popup/RQPopup.h"

// A popup base with a full-screen dim picture under it while shown in the
// hub or a battle; over the hub it switches the hub's bars off meanwhile.
// Its creator gives the identity.
class GamePopup : public RQPopup {
public:
    ~GamePopup() override;

    bool buttonPressed(engine::Ref* sender) override;
    void show(RQPopupDelegate* delegate) override;
    void showFinished() override;
    void hide() override;
    virtual const char* getDimLayerName() const { return "popup/popup_dim_fullscreen.png"; }

    engine::Sprite* getDimSprite() const { return _dimSprite.get(); }

protected:
    engine::RefPtr<engine::Sprite> _dimSprite;
    bool _wasBarEnabled = false;
    bool _disablesBar = true;
};
