#pragma once
#include "Core/GameConstants.h"
#include "Tools/Popup/RQPopup.h"
#include "base/RefPtr.h"

namespace engine {
class LabelBMFont;
class LayerGradient;
}  // namespace engine

// The notice of a newly unlocked poker hand on a small panel. It swallows
// every touch while shown, waits a second after its show animation and then
// shrinks away and closes by itself; its delegate hears the close as usual.
class TutorialUnlockPopup : public RQPopup {
public:
    static constexpr int IDENTITY = 47;
    static constexpr float kStaySeconds = 1;
    static constexpr float kShrinkSeconds = 0.2f;

    static TutorialUnlockPopup* create(TutorialState step);
    TutorialUnlockPopup();
    ~TutorialUnlockPopup() override;

    virtual bool initTutorialUnlockPopup();
    virtual void triggerDraw(int) {}

    engine::Node* initBackground() override;
    void beforeLoad() override;
    void load() override;
    // Plays the click sound for any button the base does not handle.
    bool buttonPressed(engine::Ref* sender) override;
    // Stays disabled and tells the delegate nothing: it only waits, then closes.
    void showFinished() override;
    // Shrinks the popup to nothing and closes it without a second animation.
    void triggerCloseByAnim();

    TutorialState getStep() const { return step; }
    engine::LayerGradient* getDimLayer() const { return dimLayerGradient.get(); }
    engine::LabelBMFont* getTitleLabel() const { return titleLabel.get(); }
    engine::LabelBMFont* getSubtitleLabel() const { return subtitleLabel.get(); }
    engine::LabelBMFont* getBodyLabel() const { return bodyLabel.get(); }

private:
    void addDimGradient();
    engine::LabelBMFont* addLabel(const char* text, float y, float scale);
    void showTexts();

    engine::RefPtr<engine::LayerGradient> dimLayerGradient;
    engine::RefPtr<engine::LabelBMFont> titleLabel;
    engine::RefPtr<engine::LabelBMFont> subtitleLabel;
    engine::RefPtr<engine::LabelBMFont> bodyLabel;
    TutorialState step = TutorialState_None;
};
