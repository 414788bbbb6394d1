#pragma once
#include <string>

#include "Core/GameConstants.h"
#include "Tools/Popup/RQPopupDelegate.h"
#include "UIBase/AnimExtLayer.h"
#include "base/RefPtr.h"
#include "base/String.h"
#include "scenefile/MemberAssigner.h"
#include "scenefile/SelectorResolver.h"
#include "widgets/EditBoxDelegate.h"

namespace engine {
class EditBox;
class Layer;
class MenuItemSprite;
class Sprite;
}  // namespace engine
class PlayerAvatarSprite;

// The registration screen's states; a move is queued and taken at the next
// frame, so no button or timeline end switches state inside its own callback.
enum RegisterState {
    RegisterState_None = 0,
    RegisterState_Start = 1,
    RegisterState_EnterName = 2,
    RegisterState_ShowHeroChoices = 3,
    RegisterState_ShowHeroDetail = 4,
    RegisterState_Registration = 5,
    RegisterState_Welcome = 6,
    RegisterState_FacebookCheck = 7,
};

// First-run registration: the player types a name, picks one of the four
// hero classes and is registered with the game server; or logs in with the
// social network first, which restores that account's player or fills in
// its name. After a plain registration the welcome leads to the login.
class RegisterLayer : public AnimExtLayer,
                      public engine::SelectorResolver,
                      public engine::MemberAssigner,
                      public engine::EditBoxDelegate,
                      public RQPopupDelegate {
public:
    static RegisterLayer* create();
    RegisterLayer();
    ~RegisterLayer() override;
    bool init() override;

    // The stone background, smooth pictures, the three extra avatars, touch
    // on and the name entry queued.
    void startUp();
    // Enters a state at once.
    void switchNextState(RegisterState state);
    void gameLoop(float time) override;
    void completedAnimationSequenceNamed(const char* name) override;

    void loadEnterNameLayer();
    void loadPlayerAvatar();
    void refreshHeroInfo(HeroCardType type);
    // Shows child i of the row (by tag 0, 1, 2, ...) exactly when i < count.
    static void refreshStarNode(engine::Node* row, int count);
    void refreshPlayerAvatar(HeroCardType type);
    void doRegistration();

    // ---- buttons
    void confirmNameButtonCallback(engine::Ref* sender);
    void loginWithFacebook(engine::Ref* sender);
    void confirmClassButtonCallback(engine::Ref* sender);
    void noButtonCallback(engine::Ref* sender);
    void backBtnCallback(engine::Ref* sender);
    void heroCellCallback(engine::Ref* sender);
    void welcomeOkButtonPressed(engine::Ref* sender);
    void logoutWithFacebook(engine::Ref* sender);

    // ---- the server client's answers
    void onRegistrationCompleted();
    void loginWithFacebookCompleted(bool success);
    void startWithFacebookCompleted(bool found);

    // The screen's own touch: priority 0, not swallowing, every touch claimed.
    void disableTouch();
    void enableTouch();
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch*) override {}
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch*) override {}

    // The name as it is sent: control characters taken out. Empty when
    // nothing but blanks is left, which the screen refuses.
    static std::string cleanPlayerName(const std::string& typed);

    engine::SEL_MenuHandler onResolveMenuItemSelector(engine::Ref* target, const char* name) override;
    engine::SEL_ControlHandler onResolveControlSelector(engine::Ref* target, const char* name) override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) override;

    void editBoxEditingDidBegin(engine::EditBox*) override {}
    void editBoxEditingDidEnd(engine::EditBox*) override {}
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox*) override {}

    void popupTriggerClose(RQPopup*) override {}
    void popupStartShow(RQPopup*) override {}
    void popupFinishShow(RQPopup*) override {}
    void popupStartHide(RQPopup*) override {}
    void popupFinishHide(RQPopup* popup) override;

    RegisterState getCurState() const { return _curState; }
    RegisterState getNextState() const { return _nextState; }
    const std::string& getPlayerName() const { return _playerName->getString(); }
    bool isNameConfirmed() const { return _isNameConfirmed; }
    engine::EditBox* getNameBox() const { return _nameBox.get(); }
    PlayerAvatarSprite* getShownAvatar() const { return _shownAvatar; }
    PlayerAvatarSprite* getAvatar(HeroCardType type) const;
    engine::Sprite* getHeroNameSprite() const { return _heroNameSprite.get(); }
    engine::Sprite* getHeroStaticPhoto() const { return _heroStaticPhoto.get(); }
    engine::Node* getStarRow(int row) const;
    engine::MenuItemSprite* getFbLoginMenuItem() const { return _fbLoginMenuItem.get(); }
    bool isOwnTouchOn() const { return _ownTouchOn; }

    static inline const engine::Vec2 kNameInputPos{162, 435};
    static inline const engine::Vec2 kNameBoxAway{3000, 3000};
    static inline const engine::Vec2 kAvatarAway{1000, 1000};
    static constexpr int kNameMaxLength = 15;
    static constexpr int kPopupZ = 2;

private:
    void showNotice(RQPopup* popup, RQPopupDelegate* delegate);
    void sendLogin();
    void setFacebookButton(const char* frame, engine::SEL_MenuHandler callback);

    engine::RefPtr<engine::Layer> _flatLayer;
    engine::RefPtr<engine::Layer> _enterNameLayer;
    engine::RefPtr<engine::Layer> _selectHeroLayer;
    engine::RefPtr<engine::Layer> _confirmHeroLayer;
    engine::RefPtr<engine::Layer> _welcomeLayer;
    engine::RefPtr<engine::Sprite> _flat1Sprite;
    engine::RefPtr<engine::EditBox> _nameBox;
    engine::RefPtr<engine::String> _playerName;
    engine::RefPtr<engine::Sprite> _heroNameSprite;
    engine::RefPtr<engine::Sprite> _heroStaticPhoto;
    engine::RefPtr<engine::Node> _heroHpStarNode;
    engine::RefPtr<engine::Node> _heroAtkStarNode;
    engine::RefPtr<engine::Node> _heroRecStarNode;
    engine::RefPtr<engine::MenuItemSprite> _fbLoginMenuItem;
    bool _isNameConfirmed = false;
    PlayerAvatarSprite* _shownAvatar = nullptr;  // not owned: one of the four below
    engine::RefPtr<PlayerAvatarSprite> _avatars[4];
    RegisterState _curState = RegisterState_EnterName;
    RegisterState _nextState = RegisterState_None;
    bool _ownTouchOn = false;
    bool _loginSent = false;
};
