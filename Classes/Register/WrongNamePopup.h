#pragma once
#include "UIElement/MZNoticePopup.h"

// The registration screen's one-button notice (a refused name, the social
// network's welcome).
class WrongNamePopup : public MZNoticePopup {
public:
    static constexpr int IDENTITY = 27;
    // A notice with the text as its body. Auto-released.
    static WrongNamePopup* create(const char* text);
};
