#pragma once
#include "UIElement/MZPopup.h"

// The exchange shop, opened on its gold or its friend-point tab. This first
// form keeps the tab in the framed popup with its close button.
class StoreExchangeCenterPopup : public MZPopup {
public:
    static constexpr int IDENTITY = 56;
    // Auto-released; the caller shows it.
    static StoreExchangeCenterPopup* create(bool friendPointTab);
    StoreExchangeCenterPopup() { _bgType = 2; }

    bool isFriendPointTab() const { return _friendPointTab; }

private:
    bool _friendPointTab = false;
};
