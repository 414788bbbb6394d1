#pragma once
#include "Tools/Popup/RQPopup.h"

// The network-wait popup: no animation, and never on a manager's stack.
// This first form carries the life cycle; its pictures come with the social screens.
class NetworkLoadingPopup : public RQPopup {
public:
    static constexpr int IDENTITY = 10;
    static NetworkLoadingPopup* create();
    void setManager(RQPopupManager*) override {}
};
