/*
 * Shows the player's own invitation code and counts, and lets a friend's code be entered. Once
 * shown, the popup asks the server for the invite info, and that answer decides between the
 * invited banner and a text box with a submit button. The box is put on the scene separately, so
 * it is taken away on a submit and when the popup hides or leaves, and comes back when a notice
 * closes while a code can still be entered. _enteredText carries the typed text across that gap.
 */
#include "Popup/FriendCodePopup.h"
#include "Popup/PopupLabels.h"

#include <cstdio>

#include "base/Assert.h"
#include "GamePopupManager.h"
#include "Popup/PopupTextBox.h"
#include "Popup/SimpleNoticePopup.h"
#include "Tools/ServerManager.h"

using namespace engine;

namespace {
constexpr int kFriendCodeBackground = 6;
const Size kCodeBoxSize(170, 35);
const char* const kSorry = "對不起";
const char* const kOwnCodeBody = "你不能輸入自己的招待碼，請輸入其他玩家的招待碼！";

struct Refusal {
    int code;
    const char* body;
};
// Answer codes with a message of their own; any other refusal gets kUnknownCodeBody.
const Refusal kRefusals[] = {
    {-102, kOwnCodeBody},
    {-100, "你所輸入的招待碼已到了招待上限，請輸入另一個招待碼！"},
};
const char* const kUnknownCodeBody = "你所輸入的招待碼可能是錯誤的或已經失效！";

// Enters the handler in the social slot before giving out the client, so the answer to the request
// that follows reaches it.
ServerManager* clientFor(SocialRequestEventHandler* handler)
{
    ServerManager* client = ServerManager::sharedManager();
    client->setSocialRequestEventHandler(handler);
    return client;
}
}  // namespace

FriendCodePopup* FriendCodePopup::create() { return createAutoreleased<FriendCodePopup>(IDENTITY); }

FriendCodePopup::FriendCodePopup()
{
    _bgType = kFriendCodeBackground;
    preloadSpriteSheet("option.plist");
}

FriendCodePopup::~FriendCodePopup()
{
    PopupTextBox::takeAway(_codeBox.get());
    _codeBox = nullptr;
    _submitItem = nullptr;
    _invitedBanner = nullptr;
    _ownCodeLabel = nullptr;
    _invitedCountLabel = nullptr;
    _limitLabel = nullptr;
}

LabelTTF* FriendCodePopup::addLabel(const std::string& text, float size, const Vec2& position, const Color3B& colour)
{
    LabelTTF* label = PopupLabels::black(text, size, position, this);
    label->setColor(colour);
    return label;
}

void FriendCodePopup::load()
{
    MZPopup::load();
    setTitle("招待碼");
    addLabel("立即輸入好友的招待碼，即可得到魔晶石!", 8, Vec2(0, 55), Color3B::WHITE);
    addLabel("你的招待碼", 10, Vec2(0, 15));
    // Anchored at their inner edges, the two words leave a gap of 50 around the count at x 0,
    // however wide they are.
    addLabel("已招待", 20, Vec2(-25, -70))->setAnchorPoint(Vec2(1, 0.5f));
    addLabel("位朋友", 20, Vec2(25, -70))->setAnchorPoint(Vec2(0, 0.5f));
    _submitItem = makeButton(MZMenuItemType_Back, nullptr, Vec2(85, 78));
    _submitItem->setScale(0.7f);
    _submitItem->setRotation(180);
    // Stays hidden until the info answer shows that no code has been used yet.
    _submitItem->setVisible(false);
    _menu->addChild(_submitItem.get());
    _invitedBanner = Sprite::createWithSpriteFrameName("option_friend_code_banner.png");
    if (_invitedBanner) {
        _invitedBanner->setPosition(Vec2(0, 75));
        addChild(_invitedBanner.get());
    }
    _ownCodeLabel = addLabel("", 15, Vec2(0, -13));
    _invitedCountLabel = addLabel("", 20, Vec2(0, -70));
    _limitLabel = addLabel("* *", 10, Vec2(0, -105), Color3B(255, 0, 0));
    _enteredText.clear();
}

void FriendCodePopup::showFinished()
{
    MZPopup::showFinished();
    clientFor(this)->invitation_getInviteInfo();
}

void FriendCodePopup::hide()
{
    MZPopup::hide();
    disableTextEdit();
}

void FriendCodePopup::onExit()
{
    // A popup taken off the scene takes its box along.
    PopupTextBox::takeAway(_codeBox.get());
    MZPopup::onExit();
}

void FriendCodePopup::enableTextEdit()
{
    // One box at a time: a second would overwrite the only pointer through which the first is
    // taken away.
    if (_codeBox) {
        assertFailed("Classes/Popup/FriendCodePopup", "enableTextEdit", __LINE__);
        return;
    }
    _codeBox = PopupTextBox::create(kCodeBoxSize, kMaxCodeLength, EditBox::InputMode::SingleLine);
    if (!_codeBox) return;
    _codeBox->setText(_enteredText);
    PopupTextBox::putOnScene(_codeBox.get(), this, Vec2(-10, 80));
}

void FriendCodePopup::disableTextEdit()
{
    // Read before the box goes. Without a box the kept text becomes empty, so a second call in a
    // row drops what the first one saved.
    _enteredText = _codeBox ? _codeBox->getText() : std::string();
    PopupTextBox::takeAway(_codeBox.get());
    _codeBox = nullptr;
}

void FriendCodePopup::showCounts(int maxInviteCount, const std::string& code, int curInvitedCount)
{
    char text[64];
    // At most 32 bytes in UTF-8, with a number of 11 characters, so the buffer holds it and the
    // terminator.
    std::snprintf(text, sizeof text, "* 招待上限 %d 人 *", maxInviteCount);
    _limitLabel->setString(text);
    _invitedCountLabel->setString(std::to_string(curInvitedCount));
    _ownCodeLabel->setString(code);
}

void FriendCodePopup::showInvited()
{
    if (_invitedBanner) _invitedBanner->setVisible(true);
    _submitItem->setVisible(false);
}

void FriendCodePopup::handleGetInviteInfoCompleted(int maxInviteCount, std::string invitationCode,
                                                   int curInvitedCount, std::string invitedBy)
{
    showCounts(maxInviteCount, invitationCode, curInvitedCount);
    // Until this is stored, submit does nothing.
    _ownCode = invitationCode;
    // A name here means the player has already used a code, so neither button nor box is offered.
    if (!invitedBy.empty()) return showInvited();
    if (_invitedBanner) _invitedBanner->setVisible(false);
    _submitItem->setVisible(true);
    enableTextEdit();
}

bool FriendCodePopup::buttonPressed(Ref* sender)
{
    if (MZPopup::buttonPressed(sender)) return true;
    if (!_submitItem || sender != _submitItem.get()) return false;
    submit();
    return true;
}

void FriendCodePopup::submit()
{
    if (_ownCode.empty()) return;  // no info answer yet
    const std::string code = _codeBox ? _codeBox->getText() : _enteredText;
    // The own code isn't empty at this point, so an empty entry can't match it and ends silently
    // at the next check. A match is refused here without a request.
    if (code == _ownCode) {
        showNotice(SimpleNoticeType_Warning, kSorry, kOwnCodeBody);
        disableTextEdit();
        return;
    }
    if (code.empty()) return;
    clientFor(this)->invitation_acceptInvitation(code.c_str());
    // Keeps the typed code, so it is back in the box after a refusal.
    disableTextEdit();
}

void FriendCodePopup::showNotice(int type, const char* title, const char* body)
{
    GamePopupManager::sharedInstance()->showPopup(SimpleNoticePopup::create(type, title, body), nullptr, getParent(),
                                                  getZOrder(), this);
}

void FriendCodePopup::handleAcceptInvitationCompleted(int responseCode, int maxInviteCount,
                                                      std::string invitationCode, int curInvitedCount, std::string)
{
    if (responseCode == 1) {
        // The stored own code stays the one the info answer gave.
        showCounts(maxInviteCount, invitationCode, curInvitedCount);
        showInvited();
        showNotice(SimpleNoticeType_None, "恭喜！", "你已經成功輸入招待碼，你所得到的虛寶已發送到信箱之中！");
        return;
    }
    // -102 gives the own-code text, -100 the limit text, and a code such as -5 leaves this
    // default.
    const char* body = kUnknownCodeBody;
    for (const Refusal& refusal : kRefusals)
        if (refusal.code == responseCode) body = refusal.body;
    showNotice(SimpleNoticeType_Warning, kSorry, body);
}

void FriendCodePopup::popupFinishHide(RQPopup*)
{
    // A visible submit button means no code has been accepted yet, so the box returns with the
    // kept text. After a success showInvited has hidden the button, and no box comes back.
    if (_submitItem && _submitItem->isVisible() && !_codeBox) enableTextEdit();
}
