#pragma once
#include "Tools/RequestEventHandler/SocialRequestEventHandler.h"
#include "UIElement/MZPopup.h"
#include "base/Number.h"
#include "base/RefPtr.h"

// The popup that links the game account to a social-network account. This
// first form keeps the mode it was opened in and whether the sequence
// finished; the layout and the login, bind and import sequence come with the
// social-network login itself.
class FacebookLoginPopup : public MZPopup, public SocialRequestEventHandler {
public:
    static constexpr int IDENTITY = 39;
    // Auto-released; the caller shows it.
    static FacebookLoginPopup* create();

    // The mode as an Integer: 1 asks the player to log in first, 2 starts at once.
    void initWithIndex(engine::Integer* mode) { _mode = mode; }
    engine::Integer* getMode() const { return _mode.get(); }
    // True once the sequence has completed.
    bool getLoginState() const { return _finished; }

private:
    engine::RefPtr<engine::Integer> _mode;
    bool _finished = false;
};
