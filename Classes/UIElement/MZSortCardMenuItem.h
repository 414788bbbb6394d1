#pragma once
#include "UIElement/MZMenuItem.h"

// A choice of the sort popup: a long button, red while chosen and green
// otherwise, with no pressed look of its own.
class MZSortCardMenuItem : public MZMenuItem {
public:
    // Auto-released; null when the button picture cannot be made.
    static MZSortCardMenuItem* create(const char* text, engine::Ref* target, engine::SEL_MenuHandler selector);

    void selected() override;
    void unselected() override;
};
