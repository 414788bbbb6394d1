#pragma once
#include "UIElement/MZPopup.h"

// The community login prompt. One instance at a time: create() answers the
// living one while someone still holds it. This first form is the framed
// popup with its close button.
class CommunityPopup : public MZPopup {
public:
    static constexpr int IDENTITY = 65;
    // Auto-released when new; the caller shows it.
    static CommunityPopup* create();
    CommunityPopup() { _bgType = 1; }
    ~CommunityPopup() override;
};
