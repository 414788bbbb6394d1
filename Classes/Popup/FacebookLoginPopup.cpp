/*
 * Runs login, bind and friend import as a chain of server answers and shows the result from the
 * frame update. loginState enters the social slot and sends the first call; each answer handler
 * either sends the next call or ends the chain through endSequence, which only records a target
 * state. When nothing is running and that target differs from the shown state, update calls
 * changeState, which leaves the slot, frees the button and writes the texts.
 */
#include "Popup/FacebookLoginPopup.h"
#include "Popup/PopupLabels.h"

#include "base/Log.h"
#include "Core/LanguageManager.h"
#include "Core/Utilities.h"
#include "Tools/Popup/RQPopupAnimationPop.h"
#include "Tools/ServerManager.h"

using namespace engine;

namespace {
const Vec2 kMessagePosition(0, 15);
const Vec2 kLoginPosition(0, -45);
// A long bind reference takes a smaller message lower down.
constexpr size_t kLongReference = 16;

struct Outcome {
    const char* logLine;
    MessageKey heading;
    MessageKey message;
};

// Indexed by State, so the rows must keep the order of that enum: completed, bind failed, login
// failed, import failed.
const Outcome kOutcomes[] = {
    {"ALL Done", MessageKey_FacebookSequence_Success_Title, MessageKey_FacebookSequence_Success_Body},
    {"bind facebook failed", MessageKey_FacebookSequence_BindFailed_Title, MessageKey_FacebookSequence_BindFailed_Body},
    {"login facebook failed", MessageKey_FacebookSequence_LoginFailed_Title,
     MessageKey_FacebookSequence_LoginFailed_Body},
    {"get facebook friend failed", MessageKey_FacebookSequence_GetFailed_Title,
     MessageKey_FacebookSequence_GetFailed_Body},
};

std::string text(MessageKey key) { return LanguageManager::sharedManager()->getLocalizedStringByKey(key)->getString(); }

LabelTTF* blackLabel(float size, const Vec2& position) { return PopupLabels::black("", size, position); }

void putInSlot(SocialRequestEventHandler* handler) { ServerManager::sharedManager()->setSocialRequestEventHandler(handler); }
}  // namespace

FacebookLoginPopup* FacebookLoginPopup::create() { return createAutoreleased<FacebookLoginPopup>(IDENTITY); }

FacebookLoginPopup::~FacebookLoginPopup()
{
    _loginItem = nullptr;
    _headingLabel = nullptr;
    _messageLabel = nullptr;
    _mode = nullptr;
}

void FacebookLoginPopup::load()
{
    MZPopup::load();
    setAnimation(RQPopupAnimationPop::create());
    // Outcomes are shown from update, which the engine calls only for a scheduled node.
    scheduleUpdate();
}

void FacebookLoginPopup::initWithIndex(Integer* mode)
{
    _mode = mode;
    if (!mode || (mode->getValue() != Mode_AskFirst && mode->getValue() != Mode_StartAtOnce)) {
        triggerClose();
        return;
    }
    // Built on the first call only; a later call reuses the labels and the button instead of
    // stacking new ones.
    if (!_headingLabel) {
        _headingLabel = blackLabel(20, Vec2(0, 75));
        addChild(_headingLabel.get());
        _messageLabel = blackLabel(16, kMessagePosition);
        addChild(_messageLabel.get());
        _loginItem = makeButton(MZMenuItemType_FacebookLogin, nullptr, kLoginPosition);
        _menu->addChild(_loginItem.get());
    }
    if (mode->getValue() == Mode_StartAtOnce) {
        loginState();
        return;
    }
    _headingLabel->setString("請先登入");
    _messageLabel->setString("分享前請先登入facebook!");
    _loginItem->setEnabled(true);
}

bool FacebookLoginPopup::buttonPressed(Ref* sender)
{
    if (MZPopup::buttonPressed(sender)) return true;
    if (!_loginItem || sender != _loginItem.get()) return false;
    // The one button starts a sequence, starts it again after a failure, and closes the popup once
    // a sequence has completed.
    if (_isFinished)
        triggerClose();
    else
        loginState();
    return true;
}

void FacebookLoginPopup::hide()
{
    // A late answer of a sequence left running must reach no closed popup.
    ServerManager* client = ServerManager::sharedManager();
    // Cleared only while it still holds this popup, so a handler put there by someone else since
    // then stays.
    if (client->getSocialRequestEventHandler() == this) client->setSocialRequestEventHandler(nullptr);
    MZPopup::hide();
}

void FacebookLoginPopup::loginState()
{
    _headingLabel->setString("登錄");
    _messageLabel->setString("正在連接facebook");
    // Disabled and drawn pressed until changeState undoes both, so the button can't start a second
    // sequence while one runs.
    _loginItem->setEnabled(false);
    _loginItem->selected();
    _isBusy = true;
    // Makes the coming outcome count as new even if it repeats the last one. After two failed
    // binds in a row the target is 1 both times; with 1 still as the shown state, update would do
    // nothing and the connecting text would stay.
    _shownState = kNoState;
    putInSlot(this);
    ServerManager::sharedManager()->facebook_bindFb();
}

// Touches no label: clearing the busy flag lets the next update write the outcome.
void FacebookLoginPopup::endSequence(int target)
{
    _targetState = target;
    _isBusy = false;
}

void FacebookLoginPopup::handleLoginFacebookCompleted(bool ok)
{
    log("handleLoginFacebookCompleted");
    if (!ok) return endSequence(State_LoginFailed);
    // Logged in: the same call now sends the bind.
    putInSlot(this);
    ServerManager::sharedManager()->facebook_bindFb();
}

void FacebookLoginPopup::handleBindFacebookCompleted(bool ok, std::string reference)
{
    log("handleBindFacebookCompleted");
    if (ok) {
        ServerManager::sharedManager()->facebook_fbImportFds();
        return;
    }
    // Needed for a failure only, where writeOutcome appends it to the message.
    _bindReference = reference;
    endSequence(State_BindFailed);
}

void FacebookLoginPopup::handleImportFacebookFriendCompleted(bool ok)
{
    log("handleImportFacebookFriendCompleted");
    if (ok)
        facebookLoginActionSequenceCompleted();
    else
        endSequence(State_ImportFailed);
}

void FacebookLoginPopup::facebookLoginActionSequenceCompleted()
{
    log("facebookLoginActionSequenceCompleted");
    endSequence(State_Completed);
}

void FacebookLoginPopup::update(float)
{
    if (_isBusy || _targetState == _shownState) return;
    changeState(_targetState);
}

void FacebookLoginPopup::changeState(int target)
{
    log("login facebook popup now change state: %d", target);
    // The target indexes kOutcomes, so anything outside 0 to 3 stops here, kNoState (-1) included.
    if (target < State_Completed || target > State_ImportFailed) return;
    // Only writeOutcome sets this again, and only for a completed sequence, so after a failure the
    // button means another try.
    _isFinished = false;
    ServerManager* client = ServerManager::sharedManager();
    if (client->getSocialRequestEventHandler() == this) client->setSocialRequestEventHandler(nullptr);
    if (_loginItem) {
        _loginItem->setEnabled(true);
        _loginItem->unselected();
    }
    writeOutcome(target);
    _shownState = target;
}

void FacebookLoginPopup::writeOutcome(int target)
{
    const Outcome& outcome = kOutcomes[target];
    log("%s", outcome.logLine);
    std::string message = text(outcome.message);
    if (target == State_Completed) _isFinished = true;
    if (target == State_BindFailed) {
        message = text(outcome.message) + " \nRef: " + _bindReference;
        // A reference of 16 bytes or more gets font size 14, the message at y 5 and the button at
        // y -65; one of 15 keeps 16, 15 and -45. Both cases set all three values, so a short
        // reference on a later try brings the normal layout back.
        const bool longReference = _bindReference.size() >= kLongReference;
        _messageLabel->setFontSize(longReference ? 14 : 16);
        _messageLabel->setPosition(longReference ? Vec2(0, 5) : kMessagePosition);
        _loginItem->setPosition(longReference ? Vec2(0, -65) : kLoginPosition);
    }
    _headingLabel->setString(text(outcome.heading));
    _messageLabel->setString(message);
    adjustTTFLabelLengthForChinese(_messageLabel.get(), Size(200, 60));
}
