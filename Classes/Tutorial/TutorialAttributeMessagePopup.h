#pragma once
#include "Tutorial/TutorialMessagePopup.h"
#include "base/RefPtr.h"

// The lesson of the attribute wheel: the panel a little below the centre and
// the wheel above it, each of its four attributes behind a pulsing glow.
class TutorialAttributeMessagePopup : public TutorialMessagePopup {
public:
    static constexpr float kPanelY = -50;

    static TutorialAttributeMessagePopup* create(TutorialState step);
    ~TutorialAttributeMessagePopup() override;

    virtual bool initTutorialAttributeMessagePopup();

    engine::Sprite* getWheel() const { return attributeWheel.get(); }
    engine::Sprite* getGreenGlow() const { return greenGlow.get(); }
    engine::Sprite* getRedGlow() const { return redGlow.get(); }
    engine::Sprite* getBlueGlow() const { return blueGlow.get(); }
    engine::Sprite* getYellowGlow() const { return yellowGlow.get(); }

private:
    engine::Sprite* addGlow(const char* frame, const engine::Vec2& offset);

    engine::RefPtr<engine::Sprite> attributeWheel;
    engine::RefPtr<engine::Sprite> greenGlow;
    engine::RefPtr<engine::Sprite> redGlow;
    engine::RefPtr<engine::Sprite> blueGlow;
    engine::RefPtr<engine::Sprite> yellowGlow;
};
