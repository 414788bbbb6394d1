#pragma once
#include "base/RefPtr.h"
#include "labels/LabelTTF.h"
#include "sprites/Sprite.h"
#include "UIElement/MZPopup.h"

// The network wait: dims the whole window, swallows every touch and turns a
// magic circle while a request is in flight. Never on a manager's stack and
// shown without a delegate, so it can stand over any popup.
class NetworkLoadingPopup : public MZPopup {
public:
    static constexpr int IDENTITY = 10;
    static constexpr float kTurnSeconds = 16;  // one turn per four pulses
    // Only the popup manager creates it. Auto-released.
    static NetworkLoadingPopup* create();
    NetworkLoadingPopup();
    ~NetworkLoadingPopup() override;

    engine::Node* initBackground() override;
    MZMenuItem* initCloseItem() override { return nullptr; }
    void load() override;
    void showFinished() override;
    void setManager(RQPopupManager*) override {}
    // Starts the endless turns and pulses.
    virtual void showAnimation();

    engine::Sprite* getCircle() const { return _circle.get(); }
    engine::Sprite* getBackgroundHalf() const { return _backgroundHalf.get(); }
    engine::Sprite* getMirroredHalf() const { return _mirroredHalf.get(); }
    engine::LabelTTF* getHintLabel() const { return _hintLabel.get(); }

private:
    engine::Sprite* addPicture(const char* frame, const engine::Vec2& position);

    engine::RefPtr<engine::Sprite> _circle;
    engine::RefPtr<engine::Sprite> _backgroundHalf;
    engine::RefPtr<engine::Sprite> _mirroredHalf;
    engine::RefPtr<engine::Sprite> _textBack;
    engine::RefPtr<engine::Sprite> _circleText;
    engine::RefPtr<engine::LabelTTF> _hintLabel;
};
