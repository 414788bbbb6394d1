#pragma once
#include "base/Array.h"
#include "base/RefPtr.h"
#include "Tools/RequestEventHandler/KTPlayEventHandler.h"
#include "UIElement/MZPopup.h"

// The community menu: bind the community account, the community's own
// screens, the two leaderboards and log out. create() answers the one shown
// now; once it has finished hiding it is forgotten and the next create()
// builds a fresh one. A confirmed logout closes it other than by its close
// button, which tells the hub's bar to open the login prompt.
class KTPlayControlPopup : public MZPopup, public KTPlayEventHandler {
public:
    static constexpr int IDENTITY = 64;
    enum Tag { Tag_Bind = 0, Tag_CommunityScreens = 1, Tag_LevelBoard = 2, Tag_ProgressBoard = 3, Tag_Logout = 4 };

    // Auto-released when new; the caller shows it.
    static KTPlayControlPopup* create();
    KTPlayControlPopup();
    ~KTPlayControlPopup() override;

    // The larger background while a community account is logged in.
    engine::Node* initBackground() override;
    void load() override;
    bool buttonPressed(engine::Ref* sender) override;
    void popupFinishHide(RQPopup* popup) override;
    void hideFinished() override;
    void handleBindKTPlayCompleted(int resultCode) override;
    void handleSubmitLogCompleted() override;

    virtual engine::Array* getMenuItemAry() const { return _menuItemAry.get(); }
    virtual void setMenuItemAry(engine::Array* items) { _menuItemAry = items; }

    // Operations no button reaches.
    void showKTPlayLoginView();
    void useGameIDLogin();
    void submitScore(int score, const char* leaderboardId);
    void reloadBackground();

    engine::MenuItem* getButton(Tag tag) const;

private:
    void addButtons();
    void bindKTPlay();
    void reloadMenu();
    void rebuildBackground();

    engine::RefPtr<engine::Array> _menuItemAry;
};
