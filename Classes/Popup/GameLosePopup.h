#pragma once
#include "UIElement/MZPopup.h"
#include "base/RefPtr.h"

namespace engine {
class LabelBMFont;
class LabelTTF;
class Layer;
class LayerColor;
class Menu;
class Sprite;
}  // namespace engine

// The popup shown when the hero has fallen. For five seconds it offers a
// revive for three magic gems, counting down in hundredths from the frames'
// own time (the only timing of the game that reads it); the countdown pauses
// while the not-enough-gems notice is open. When it runs out the popup turns
// into its confirm-lose layout, whose one button closes it, and the battle
// layer, its delegate, then ends the battle as lost.
class GameLosePopup : public MZPopup {
public:
    static constexpr int IDENTITY = 34;
    static constexpr int kRevivePrice = 3;
    static constexpr float kCountdownSeconds = 5.0f;
    // The pause between the end of the countdown and the confirm-lose layout.
    static constexpr float kLayoutDelay = 0.3f;

    static GameLosePopup* create();
    GameLosePopup();
    ~GameLosePopup() override;

    engine::Node* initBackground() override { return nullptr; }
    void beforeLoad() override;
    void load() override;
    bool buttonPressed(engine::Ref* sender) override;
    // The not-enough-gems notice has closed: the countdown goes on.
    void popupFinishHide(RQPopup* popup) override;
    // Shown: the countdown starts (unless the popup opened in its confirm-lose layout).
    void showFinished() override;
    MZMenuItem* initCloseItem() override { return nullptr; }
    virtual void changeToConfirmLoseLayout();
    // Opens straight in the confirm-lose layout, with no revive offered (a
    // revive the server refused or answered unusably).
    void showConfirmLoseLayout();

    void update(float dt) override { handle(dt); }
    // One countdown step of dt seconds.
    void handle(float dt);
    void ContinueCount();

    // The confirm-lose button closed it.
    bool loseConfirmed = false;
    float countdownTime = kCountdownSeconds;

    engine::RefPtr<engine::LayerColor> dimLayer;
    engine::RefPtr<engine::Layer> reviveLayer;
    engine::RefPtr<engine::LabelTTF> reviveTextLabel;
    engine::RefPtr<engine::Sprite> reviveGemIcon;
    engine::RefPtr<engine::LabelBMFont> countdownLabel;
    engine::RefPtr<engine::Sprite> gemBalanceBadge;
    engine::RefPtr<engine::LabelTTF> gemBalanceLabel;
    engine::RefPtr<MZMenuItem> reviveButton;
    engine::RefPtr<engine::Layer> confirmLoseLayer;
    engine::RefPtr<engine::Sprite> confirmLoseBoard;
    engine::RefPtr<engine::Sprite> loseTextSprite;
    engine::RefPtr<engine::LabelTTF> confirmLoseLabel;
    engine::RefPtr<engine::Menu> confirmLoseMenu;
    engine::RefPtr<MZMenuItem> confirmLoseButton;

private:
    void buildReviveLayout();
    void addGemBalance();
    void revive();
    void showCountdown(const char* text);
};
