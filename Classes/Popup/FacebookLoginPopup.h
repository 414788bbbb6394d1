#pragma once
#include <string>

#include "base/Number.h"
#include "base/RefPtr.h"
#include "labels/LabelTTF.h"
#include "Tools/RequestEventHandler/SocialRequestEventHandler.h"
#include "UIElement/MZPopup.h"

// Links the game account to a social-network account in one sequence: log
// in to the network when no id is held yet, bind the account on the server,
// import the network's friends; then tells how it ended. Each step's answer
// comes through the server client's social slot; a frame step shows the
// outcome once no step is running.
class FacebookLoginPopup : public MZPopup, public SocialRequestEventHandler {
public:
    static constexpr int IDENTITY = 39;
    enum Mode { Mode_AskFirst = 1, Mode_StartAtOnce = 2 };
    enum State { State_Completed = 0, State_BindFailed = 1, State_LoginFailed = 2, State_ImportFailed = 3 };
    static constexpr int kNoState = -1;  // matches no outcome: shown while a sequence runs

    // Auto-released; the layout waits for initWithIndex.
    static FacebookLoginPopup* create();
    FacebookLoginPopup() { _bgType = 0; }
    ~FacebookLoginPopup() override;

    void load() override;
    bool buttonPressed(engine::Ref* sender) override;
    void hide() override;
    void update(float dt) override;

    // Lays the popup out for the mode; null or an unknown mode closes it.
    void initWithIndex(engine::Integer* mode);
    // Starts a sequence.
    void loginState();
    // Shows an outcome.
    void changeState(int target);
    // True once a sequence has completed.
    bool getLoginState() const { return _isFinished; }
    engine::Integer* getMode() const { return _mode.get(); }
    void facebookLoginActionSequenceCompleted();

    void handleLoginFacebookCompleted(bool ok) override;
    void handleBindFacebookCompleted(bool ok, std::string reference) override;
    void handleImportFacebookFriendCompleted(bool ok) override;

    MZMenuItem* getLoginItem() const { return _loginItem.get(); }
    engine::LabelTTF* getHeadingLabel() const { return _headingLabel.get(); }
    engine::LabelTTF* getMessageLabel() const { return _messageLabel.get(); }
    bool isBusy() const { return _isBusy; }
    int getShownState() const { return _shownState; }

private:
    void endSequence(int target);
    void writeOutcome(int target);

    engine::RefPtr<MZMenuItem> _loginItem;
    engine::RefPtr<engine::LabelTTF> _headingLabel;
    engine::RefPtr<engine::LabelTTF> _messageLabel;
    engine::RefPtr<engine::Integer> _mode;
    bool _isFinished = false;
    std::string _bindReference;
    bool _isBusy = false;
    // Equal at first, so nothing shows before the first sequence.
    int _shownState = State_Completed;
    int _targetState = State_Completed;
};
