// ServerManager: the error and notice popups, the pending popup action and
// the resend after a lost connection.
#include "Tools/ServerManager.h"

#include <climits>

#include "Core/GameManager.h"
#include "Core/LanguageManager.h"
#include "GamePopupManager.h"
#include "Popup/InsufficientGemNoticePopup.h"
#include "Popup/RestoreEnergyNoticePopup.h"
#include "Popup/SimpleNoticePopup.h"
#include "base/JsonText.h"
#include "base/Log.h"
#include "scene/Application.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace {

constexpr int kNoticeZ = 10;
constexpr int kUnexpectedErrorZ = INT_MAX;  // above the network-wait popup and every other popup

std::string text(MessageKey key) { return LanguageManager::sharedManager()->getLocalizedStringByKey(key)->getString(); }

// A notice shown while a scene switch waits for the next frame goes on the
// coming scene, not on the one about to be dropped.
engine::Node* runningScene() { return engine::Director::getInstance()->getSceneToRun(); }

}  // namespace

void ServerManager::showNotice(int type, const std::string& title, const std::string& body, int z)
{
    SimpleNoticePopup* popup = SimpleNoticePopup::create(type, title.c_str(), body.c_str());
    ++_popupsShown;
    GamePopupManager::sharedInstance()->showPopup(popup, nullptr, runningScene(), z, this);
}

std::string ServerManager::referenceBody(const std::string& bodyText) const
{
    rapidjson::Document answer;
    engine::JsonText::parse(answer, resBodyText());
    const rapidjson::Value& logId = member(answer, "gameLogId");
    const int reference = logId.IsInt() ? logId.GetInt() : 0;
    return engine::formatString("%s\n\n我的ID: %09d\nRef: %09d", bodyText.c_str(),
                                GameManager::sharedManager()->getPlayerData()->playerId, reference);
}

std::string ServerManager::customerServiceText() const
{
    return "由於玩家帳號異常, 請經電郵或Facebook Fan Page聯絡客戶服務, 並提供你的ID。\n電郵: " + _supportEmail +
           "\nfacebook: " + _fanPageAddress;
}

void ServerManager::showReConnectPopup()
{
    engine::log("ServerManager::showReConnectPopUp()");
    showNotice(SimpleNoticeType_Gear, text(MessageKey_ReConnectTitle), text(MessageKey_ReConnectBody), kNoticeZ);
    _pendingPopupAction = PendingPopupAction_Resend;
}

void ServerManager::showUnexpectedErrorPopup()
{
    showUnexpectedErrorPopup(MessageKey_UnExpectedErrorTitle, MessageKey_UnExpectedErrorBody);
}

void ServerManager::showUnexpectedErrorPopup(MessageKey title, MessageKey body)
{
    engine::log("ServerManager::showUnexpectedErrorPopup()");
    showNotice(SimpleNoticeType_Gear, text(title), referenceBody(text(body)), kUnexpectedErrorZ);
}

void ServerManager::showLargeUnexpectedErrorPopup(MessageKey title, MessageKey)
{
    showNotice(SimpleNoticeType_None, text(title), referenceBody(customerServiceText()), kNoticeZ);
}

void ServerManager::showServerInMaintainPopup()
{
    engine::log("ServerManager::showServerInMaintainPopup()");
    showNotice(SimpleNoticeType_Gear, text(MessageKey_ServerStatusRepairTitle),
               text(MessageKey_ServerStatusRepairBody) + "\n\n", kNoticeZ);
}

void ServerManager::showInsufficientGoldPopup()
{
    engine::log("ServerManager::showInsufficientGoldPopup()");
    showNotice(SimpleNoticeType_Gear, text(MessageKey_InsufficientGoldTitle), text(MessageKey_InsufficientGoldBody),
               kNoticeZ);
}

void ServerManager::showInsufficientFriendPointPopup()
{
    engine::log("ServerManager::showInsufficientFriendPointPopup()");
    showNotice(SimpleNoticeType_Gear, text(MessageKey_NoHeroPointTitle), text(MessageKey_NoHeroPointBody), kNoticeZ);
}

void ServerManager::showInsufficientGemPopup()
{
    engine::log("ServerManager::showInsufficientGemPopup()");
    ++_popupsShown;
    GamePopupManager::sharedInstance()->showPopup(InsufficientGemNoticePopup::create(), nullptr, runningScene(),
                                                  kNoticeZ, this);
}

void ServerManager::showRestoreEnergyPopup()
{
    ++_popupsShown;
    GamePopupManager::sharedInstance()->showPopup(RestoreEnergyNoticePopup::create(false), nullptr, runningScene(),
                                                  kNoticeZ, this);
}

void ServerManager::reConnectHttpAction()
{
    engine::log("ServerManager::reConnectHttpAction()");
    setCurActionKey(_previousActionKey.get());
    setCurReqBodyStr(_previousReqBodyStr.get());
    _resendStamp = _resendSlotStamp;  // the same request, so the same envelope time stamp
    doHttpAction();
}

void ServerManager::redirectToAppStore()
{
    engine::log("ServerManager::redirectToAppStore()");
    engine::Application::openURL(_storeAddress);
}

void ServerManager::popupTriggerClose(RQPopup*) {}
void ServerManager::popupStartShow(RQPopup*) {}
void ServerManager::popupFinishShow(RQPopup*) {}
void ServerManager::popupStartHide(RQPopup*) {}

void ServerManager::popupFinishHide(RQPopup*)
{
    // Whichever server-client popup closes first carries the pending action out.
    const int action = _pendingPopupAction;
    _pendingPopupAction = PendingPopupAction_None;
    if (action == PendingPopupAction_Resend) {
        resendAfterReconnect();
    } else if (action == PendingPopupAction_Store) {
        redirectToAppStore();
    } else {
        // A background answer this popup told of goes once more.
        resendFailedBackground();
        // A popup queued while this one was up comes next (not only after the
        // not-enough-gems notice: a refill offer queues its success notice).
        GamePopupManager::sharedInstance()->dequeuePopupToNode(runningScene(), kNoticeZ, this);
    }
}
