/*
 * Runs the community login from a single popup held in a static reference. A press on the login
 * button opens the account library's login view, whose answer comes back through a callback that
 * looks the popup up again and closes it on success. On failure the prompt stays as it is and the
 * error is only logged.
 */
#include "Popup/CommunityPopup.h"

#include "base/Log.h"
#include "KTAccountManagerC.h"

using namespace engine;

namespace {
// Kept for the whole run, so a late login answer always finds it.
RefPtr<CommunityPopup>& theOne()
{
    static RefPtr<CommunityPopup> popup;
    return popup;
}
}  // namespace

CommunityPopup* CommunityPopup::create()
{
    // The reference keeps the popup alive after the autorelease pool drops its own hold, so hiding
    // it does not destroy it.
    if (!theOne()) theOne() = createAutoreleased<CommunityPopup>(IDENTITY);
    return theOne().get();
}

CommunityPopup::~CommunityPopup()
{
    _popupBody = nullptr;
    _menuItemLogin = nullptr;
}

void CommunityPopup::load()
{
    MZPopup::load();
    setTitle("社區");
    _popupBody = LabelTTF::create(
        "想收到最新活動消息，朋友最新狀況？你的排名跟誰在這世界中最厲害？立即登入以緊貼最新消息吧！", "Arial", 14);
    _popupBody->setColor(Color3B::BLACK);
    _popupBody->setDimensions(Size(240, 80));
    _popupBody->setPosition(Vec2(0, 0));
    addChild(_popupBody.get());
    _menuItemLogin = MZMenuItem::create(MZMenuItemType_LongGreen, this, sel_menu(CommunityPopup::onButton));
    _menuItemLogin->setLabelText("登入社區", 16);
    _menuItemLogin->setPosition(Vec2(0, -50));
    _menu->addChild(_menuItemLogin.get());
}

bool CommunityPopup::buttonPressed(Ref* sender)
{
    // The base class sees every press first, but its answer is ignored for the login button, which
    // always counts as handled.
    const bool handled = MZPopup::buttonPressed(sender);
    if (_menuItemLogin && sender == _menuItemLogin.get()) {
        showKTPlayLoginView();
        return true;
    }
    return handled;
}

void CommunityPopup::showKTPlayLoginView()
{
    log("CommunityPopup::showKTPlayLoginView()");
    // The callback captures nothing and goes through theOne(), so it holds no pointer of its own
    // to this popup.
    KTAccountManagerC::showLoginView(true, [](bool success, KTUserC*, KTErrorC* error) {
        if (theOne()) theOne()->ktLoginCallBack(success, error);
    });
}

void CommunityPopup::ktLoginCallBack(bool success, const KTErrorC* error)
{
    log("CommunityPopup::ktLoginCallBack()");
    if (success) {
        log("login success");
        // Not the close button: the bar opens the community menu next. A
        // prompt closed meanwhile stays closed.
        if (getParent() && getAnimationStatus() != Hiding) triggerClose();
        return;
    }
    log("login fail");
    log("error code : %d", error ? error->code : 0);
    log("error des : %s", error ? error->description.c_str() : "");
}
