#pragma once
#include <string>

#include "base/RefPtr.h"
#include "labels/LabelTTF.h"
#include "sprites/Sprite.h"
#include "Tools/RequestEventHandler/SocialRequestEventHandler.h"
#include "UIElement/MZPopup.h"
#include "widgets/EditBox.h"

// The invitation code: the player's own code, how many players entered it
// and the limit, and — until the player has entered somebody's code — a box
// for another player's code. The server then credits a reward to the mailbox.
class FriendCodePopup : public MZPopup, public SocialRequestEventHandler {
public:
    static constexpr int IDENTITY = 61;
    static constexpr int kMaxCodeLength = 10;
    // Auto-released; the options panel shows it without a delegate.
    static FriendCodePopup* create();
    FriendCodePopup();
    ~FriendCodePopup() override;

    void load() override;
    bool buttonPressed(engine::Ref* sender) override;
    // A notice this popup showed has closed: the box comes back while a code
    // may still be entered.
    void popupFinishHide(RQPopup* popup) override;
    void showFinished() override;
    void hide() override;
    void onExit() override;

    void handleGetInviteInfoCompleted(int maxInviteCount, std::string invitationCode, int curInvitedCount,
                                      std::string invitedBy) override;
    void handleAcceptInvitationCompleted(int responseCode, int maxInviteCount, std::string invitationCode,
                                         int curInvitedCount, std::string invitedBy) override;

    // Makes the code box (holding the entered text) and puts it on the scene.
    void enableTextEdit();
    // Keeps the box's text as the entered text and takes the box away.
    void disableTextEdit();

    engine::EditBox* getCodeBox() const { return _codeBox.get(); }
    MZMenuItem* getSubmitItem() const { return _submitItem.get(); }
    engine::Sprite* getInvitedBanner() const { return _invitedBanner.get(); }
    engine::LabelTTF* getOwnCodeLabel() const { return _ownCodeLabel.get(); }
    engine::LabelTTF* getInvitedCountLabel() const { return _invitedCountLabel.get(); }
    engine::LabelTTF* getLimitLabel() const { return _limitLabel.get(); }
    const std::string& getEnteredText() const { return _enteredText; }

private:
    engine::LabelTTF* addLabel(const std::string& text, float size, const engine::Vec2& position,
                               const engine::Color3B& colour = engine::Color3B::BLACK);
    void showCounts(int maxInviteCount, const std::string& code, int curInvitedCount);
    void showInvited();
    void submit();
    void showNotice(int type, const char* title, const char* body);

    engine::RefPtr<MZMenuItem> _submitItem;
    engine::RefPtr<engine::Sprite> _invitedBanner;
    engine::RefPtr<engine::LabelTTF> _ownCodeLabel;
    engine::RefPtr<engine::LabelTTF> _invitedCountLabel;
    engine::RefPtr<engine::LabelTTF> _limitLabel;
    engine::RefPtr<engine::EditBox> _codeBox;
    std::string _ownCode;
    std::string _enteredText;
};
