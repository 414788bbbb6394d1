#pragma once
#include <string>
#include <vector>

#include "../popups/PopupWorld.h"
#include "Core/GameManager.h"

class MZMenuItem;
class RQPopup;

namespace logintest {

// The popup world with fresh save records in a private writable folder: a
// player who just logged in, with the login counters and inbox the test sets.
class LoginWorld : public popuptest::PopupWorld {
public:
    LoginWorld();
    ~LoginWorld();

    GameManager* game() const { return GameManager::sharedManager(); }
    GamePopupManager* popups() const { return GamePopupManager::sharedInstance(); }
    const std::string& folder() const { return _folder; }

    void setFriendPointCounters(int a, int b, int c);
    // Replaces the inbox with messages of these read flags, in order.
    void setInbox(const std::vector<bool>& readFlags);

    // The popup shown last and not yet hidden, or null.
    RQPopup* top() const;
    // Popups on the running scene, in child order.
    std::vector<RQPopup*> popupsOnScene() const;
    // Lets any show or hide animation run to its end.
    void settle() { clock.advance(0.5f); }
    // Taps the OK button of the popup on top and lets it close.
    void pressOk();
    // Closes every popup the chain shows, noting each identity on the way.
    std::vector<int> runChain(int limit = 8);

private:
    std::string _folder;
};

}  // namespace logintest
