#pragma once
#include "Tools/RequestEventHandler/GeneralHelperEventHandler.h"
#include "Tools/RequestEventHandler/TestHelperEventHandler.h"
#include "UIElement/MZPanel.h"
#include "base/RefPtr.h"

// The hub's options page: a column of buttons for the devil album, an
// invitation code (only while friend codes are open to the player), the game
// settings, the credits and a fresh download of every patch.
class OptionPanel : public MZPanel, public TestHelperEventHandler, public GeneralHelperEventHandler {
public:
    static constexpr int IDENTITY = 6;
    // Auto-released; the hub shows it.
    static OptionPanel* create();
    OptionPanel() { _bgType = 7; }
    ~OptionPanel() override;

    void load() override;
    // True for the panel's own buttons (or what the base handled).
    bool buttonPressed(engine::Ref* sender) override;
    // Nothing calls these on the re-download road; each only gives its slot back.
    void reDownloadPatchCompleted() override;
    void refreshGeneralDataCompleted() override;
    using GeneralHelperEventHandler::handleRequestFailed;

    MZMenuItem* getSettingItem() const { return _settingItem.get(); }
    MZMenuItem* getCreditItem() const { return _creditItem.get(); }
    MZMenuItem* getAlbumItem() const { return _albumItem.get(); }
    MZMenuItem* getInvitationCodeItem() const { return _invitationCodeItem.get(); }
    MZMenuItem* getReDownloadItem() const { return _reDownloadItem.get(); }

private:
    MZMenuItem* makeOption(const char* label);
    void showOver(RQPopup* popup, int zAbove);

    engine::RefPtr<MZMenuItem> _settingItem;
    engine::RefPtr<MZMenuItem> _creditItem;
    engine::RefPtr<MZMenuItem> _albumItem;
    engine::RefPtr<MZMenuItem> _invitationCodeItem;
    engine::RefPtr<MZMenuItem> _reDownloadItem;
    engine::RefPtr<MZMenuItem> _refreshDataItem;  // the test tool's; never made
};
