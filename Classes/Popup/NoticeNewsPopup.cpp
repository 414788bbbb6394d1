/*
 * Shows a local HTML page in a web view laid over the popup. load() works out the path,
 * showFinished() opens the view, and hide(), onExit() and the destructor each drop it, which is
 * harmless when it is already gone. Within the login chain the popup also disables the hub bars
 * and queues the login reward on closing.
 */
#include "Popup/NoticeNewsPopup.h"

#include "base/Log.h"
#include "GamePopupManager.h"
#include "platform/FileUtils.h"
#include "Popup/LoginChainHelpers.h"
#include "Popup/LoginRewardPopup.h"
#include "scene/Director.h"
#include "Tools/Popup/RQPopupAnimationPop.h"

using namespace engine;

namespace {
constexpr int kLongBackground = 2;
constexpr float kPageWidth = 250;
constexpr float kPageHeight = 380;
const Vec2 kPageCentre(0, 15);
}  // namespace

NoticeNewsPopup* NoticeNewsPopup::create(bool inChain)
{
    auto* popup = new NoticeNewsPopup();
    popup->_inChain = inChain;
    popup->init(IDENTITY);
    popup->autorelease();
    return popup;
}

NoticeNewsPopup::NoticeNewsPopup() { _bgType = kLongBackground; }

NoticeNewsPopup::~NoticeNewsPopup() { removeWebView(); }

void NoticeNewsPopup::load()
{
    MZNoticePopup::load();
    setAnimation(RQPopupAnimationPop::create());
    setTitle("最新消息");
    _filePath = FileUtils::getInstance()->getWritablePath() + "notices.html";
    log("_filePath : %s", _filePath.c_str());
    _isLocalPage = true;
}

void NoticeNewsPopup::show(RQPopupDelegate* delegate)
{
    MZNoticePopup::show(delegate);
    if (_inChain) setHubBarsEnabled(false);
}

void NoticeNewsPopup::showFinished()
{
    MZNoticePopup::showFinished();
    // Opened only now because the frame comes from the popup's world position, which the show
    // animation may still be changing before this point.
    _webView = createAutoreleased<JTWebView>();
    const Rect frame = getWebViewFrame();
    _webView->showWebView(_filePath, frame.origin.x, frame.origin.y, frame.size.width, frame.size.height,
                          _isLocalPage);
}

void NoticeNewsPopup::hide()
{
    MZNoticePopup::hide();
    // Gone before the hide animation runs.
    removeWebView();
}

void NoticeNewsPopup::onExit()
{
    // Covers a popup that leaves the scene without hide() having run.
    removeWebView();
    MZNoticePopup::onExit();
}

void NoticeNewsPopup::closeItemPressed()
{
    if (_inChain) GamePopupManager::sharedInstance()->queuePopup(LoginRewardPopup::create());
    MZNoticePopup::closeItemPressed();
}

Rect NoticeNewsPopup::getWebViewFrame() const
{
    const Vec2 centre = convertToWorldSpace(kPageCentre);
    // World y grows upwards but the frame counts from the top. With an unscaled popup at (160,
    // 240) in a window 480 high, the centre is (160, 255), fromTop is 225 and the frame starts at
    // (35, 35).
    const float fromTop = Director::getInstance()->getWinSize().height - centre.y;
    return Rect(centre.x - kPageWidth / 2, fromTop - kPageHeight / 2, kPageWidth, kPageHeight);
}
