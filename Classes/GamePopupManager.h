#pragma once
#include "base/RefPtr.h"
#include "Tools/Popup/RQPopupDelegate.h"
#include "Popup/NetworkLoadingPopup.h"
#include "Popup/PatchUpdatePopup.h"
#include "Tools/Popup/RQPopupManager.h"


// The game's one popup manager: centres every popup in the window, shows
// popups on top of the running scene, owns the network-wait and patch
// popups, and drains its queue as the popups it delegates close.
class GamePopupManager : public RQPopupManager, public RQPopupDelegate {
public:
    static constexpr int Z_ON_TOP = 10;
    static constexpr int Z_NETWORK_WAIT = 20;

    static GamePopupManager* sharedInstance();
    // Drops the singleton (tests start each world afresh).
    static void purgeSharedInstance();
    GamePopupManager() = default;
    ~GamePopupManager() override;

    void showPopup(RQPopup* popup, engine::Dictionary* parameters, engine::Node* parent, int z,
                   RQPopupDelegate* delegate) override;
    using RQPopupManager::showPopup;

    virtual void showPopupOnTop(RQPopup* popup, engine::Dictionary* parameters, RQPopupDelegate* delegate);
    virtual void networkLoadingBeginWithoutShowing();
    virtual void networkLoadingBegin();
    virtual void networkLoadingEnd();
    virtual void patchUpdateRefresh(int current, int total);
    virtual void patchUpdateEnd();

    void popupTriggerClose(RQPopup* popup) override;
    void popupStartShow(RQPopup* popup) override;
    void popupFinishShow(RQPopup* popup) override;
    void popupStartHide(RQPopup* popup) override;
    void popupFinishHide(RQPopup* popup) override;

    NetworkLoadingPopup* getNetworkLoadingPopup() const;
    PatchUpdatePopup* getPatchUpdatePopup() const;
    int getNetworkLoadingCount() const { return _networkLoadingCount; }

private:
    engine::RefPtr<NetworkLoadingPopup> _networkLoadingPopup;
    engine::RefPtr<PatchUpdatePopup> _patchUpdatePopup;
    int _networkLoadingCount = 0;
};
