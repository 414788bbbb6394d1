#pragma once
#include "base/RefPtr.h"
#include "labels/LabelTTF.h"
#include "Tools/RequestEventHandler/KTPlayEventHandler.h"
#include "UIElement/MZPopup.h"

struct KTErrorC;
struct KTUserC;

// The community login prompt. One instance for the whole run: create()
// builds it the first time and answers the same popup afterwards. A
// successful login closes it other than by its close button, which tells the
// hub's bar to open the community menu.
class CommunityPopup : public MZPopup, public KTPlayEventHandler {
public:
    static constexpr int IDENTITY = 65;
    // The one prompt; the caller shows it.
    static CommunityPopup* create();
    CommunityPopup() { _bgType = 1; }
    ~CommunityPopup() override;

    void load() override;
    bool buttonPressed(engine::Ref* sender) override;
    void showKTPlayLoginView();

    virtual engine::LabelTTF* getPopupBody() const { return _popupBody.get(); }
    virtual void setPopupBody(engine::LabelTTF* label) { _popupBody = label; }
    virtual MZMenuItem* getMenuItemLogin() const { return _menuItemLogin.get(); }
    virtual void setMenuItemLogin(MZMenuItem* item) { _menuItemLogin = item; }

private:
    void ktLoginCallBack(bool success, const KTErrorC* error);

    engine::RefPtr<engine::LabelTTF> _popupBody;
    engine::RefPtr<MZMenuItem> _menuItemLogin;
};
