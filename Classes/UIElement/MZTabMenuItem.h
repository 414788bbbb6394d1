#pragma once
#include "UIElement/MZMenuItem.h"

// One tab of an MZTabMenu: pressed, its picture stretches upward and settles
// 1.1 times as high; released, it shrinks back at once.
class MZTabMenuItem : public MZMenuItem {
public:
    static MZTabMenuItem* create(engine::Sprite* picture, engine::Ref* target, engine::SEL_MenuHandler selector);

    void selected() override;
    void unselected() override;

    static constexpr float kStretchScaleY = 1.3f;
    static constexpr float kStretchSeconds = 0.15f;
    static constexpr float kSettledScaleY = 1.1f;
    static constexpr float kSettleSeconds = 0.2f;
};
