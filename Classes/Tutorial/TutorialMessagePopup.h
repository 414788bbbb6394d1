#pragma once
#include <cstdint>

#include "Core/GameConstants.h"
#include "UIElement/MZPopup.h"
#include "base/RefPtr.h"

namespace engine {
class LabelBMFont;
class Layer;
class LayerGradient;
class Sprite;
}  // namespace engine

// The tutorial's explanation of a step: the guide girl beside a speech panel
// with the step's title and body from the tutorial data, and an OK button
// that closes it. Its subclasses move the panel, dim part of the screen, show
// the cards just played or the attribute wheel. Coordinates are relative to
// the popup's origin, the centre of the window.
class TutorialMessagePopup : public MZPopup {
public:
    static constexpr int IDENTITY = 46;
    // The text box of the body, in points; longer lines wrap character by character.
    static constexpr float kBodyWidth = 145;
    static constexpr float kBodyHeight = 80;

    // The popup for a step, built and auto-released.
    static TutorialMessagePopup* create(TutorialState step);
    TutorialMessagePopup();
    ~TutorialMessagePopup() override;

    virtual bool initTutorialMessagePopup();
    // The black gradient behind the popup, built when it has been shown.
    virtual engine::LayerGradient* getDimLayerGradient();

    // A black gradient across the window from the top alpha to the bottom
    // one, `height` points tall with its lower edge `lift` points above the
    // window's bottom, placed for a popup at the window's centre.
    static engine::LayerGradient* createWindowGradient(uint8_t topAlpha, uint8_t bottomAlpha, float lift, float height);
    static engine::Size windowSize();

    engine::Node* initBackground() override;
    MZMenuItem* initCloseItem() override { return nullptr; }
    void beforeLoad() override;
    void load() override;
    // The OK button closes the popup and answers true.
    bool buttonPressed(engine::Ref* sender) override;
    void showFinished() override;

    // Moves the panel (background, content and OK button) to height y.
    void setPosY(float y);
    void hideComfirmButton();
    // Touches outside the popup's own parts reach the screen below.
    void disableBlocker();
    void showDimLayerGradient() { isDimLayerGradientWanted = true; }

    TutorialState getStep() const { return step; }
    engine::LayerGradient* getDimLayer() const { return dimLayerGradient.get(); }
    engine::Layer* getContentLayer() const { return contentLayer.get(); }
    engine::Sprite* getGirl() const { return girlSprite.get(); }
    // The title banner is the base's (getTitleBanner()); its label is a bitmap-font one.
    engine::LabelBMFont* getTitleTextLabel() const { return titleLabel.get(); }
    engine::LabelBMFont* getBodyLabel() const { return bodyLabel.get(); }
    engine::MenuItem* getConfirmButton() const { return confirmButton.get(); }

protected:
    // Builds a popup of class T for a step with T's initialisation.
    template <class T>
    static T* createFor(TutorialState step, bool (T::*initialise)())
    {
        T* popup = new T();
        popup->step = step;
        if (!(popup->*initialise)()) {
            delete popup;
            return nullptr;
        }
        popup->autorelease();
        return popup;
    }
    // The step's message entry, or null.
    engine::Dictionary* messageTexts() const;
    void placeConfirmButton();
    // The drag-card and backpack form: the panel at y, dimmed behind once
    // shown, no OK button, and touches through to the screen below.
    void becomeGuidingPanel(float y);

    engine::RefPtr<engine::LayerGradient> dimLayerGradient;
    engine::RefPtr<engine::Layer> contentLayer;
    engine::RefPtr<engine::Sprite> girlSprite;
    engine::RefPtr<engine::LabelBMFont> titleLabel;
    engine::RefPtr<engine::LabelBMFont> bodyLabel;
    engine::RefPtr<engine::MenuItem> confirmButton;
    TutorialState step = TutorialState_None;
    bool isDimLayerGradientWanted = false;

private:
    void buildContent();
    void showTexts();
};
