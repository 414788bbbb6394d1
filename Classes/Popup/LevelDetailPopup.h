#pragma once
#include "Tools/RequestEventHandler/GeneralHelperEventHandler.h"
#include "Tools/RequestEventHandler/SocialRequestEventHandler.h"
#include "UIElement/MZPopup.h"
#include "base/RefPtr.h"

class FacebookLoginPopupDelegateClass;

// One world-map level before the player commits to it (the level key set
// last names it): region and name, background and boss pictures, the last
// boss's name, the story, stages and stamina cost, an active booster's icon,
// and a share panel rewarding a post of the player's progress once a run.
// Its challenge button leads to the partner choice; at the tutorial's
// checkpoint 14 it starts the battle itself.
class LevelDetailPopup : public MZPopup, public SocialRequestEventHandler, public GeneralHelperEventHandler {
public:
    static constexpr int IDENTITY = 21;
    static constexpr int kDirectStartCheckpoint = 14;
    // Auto-released; the caller shows it.
    static LevelDetailPopup* create();
    LevelDetailPopup();
    ~LevelDetailPopup() override;

    virtual bool getIsQuitSelect() const { return _quitSelected; }
    virtual bool getIsBattleConfirm() const { return _battleConfirmed; }
    void handleFBShareCompleted(bool success) override;
    void singleBattleRequestCompleted(bool success) override;

    void load() override;
    // Every press plays the click; answers true for the close, challenge and share buttons.
    bool buttonPressed(engine::Ref* sender) override;
    // Shown: no animation is left, so the close button closes at once.
    void showFinished() override;

    void checkSharedState();
    void setChallengeFlashAnim();
    // 0 just shared, 1 shared earlier in this run.
    void handleShareState(int state);

    // The booster icon frame for a booster type 1..5, or null.
    static const char* boosterFrame(int boosterType);

    engine::Sprite* bossPicture() const { return _bossPicture.get(); }
    engine::Sprite* backgroundPicture() const { return _backgroundPicture.get(); }
    engine::Sprite* boosterIcon() const { return _boosterIcon.get(); }
    engine::LabelTTF* subtitleLabel() const { return _subtitleLabel.get(); }
    engine::LabelTTF* storyLabel() const { return _storyLabel.get(); }
    engine::LabelTTF* devilNameLabel() const { return _devilNameLabel.get(); }
    engine::LabelTTF* stageLabel() const { return _stageLabel.get(); }
    engine::LabelTTF* staminaLabel() const { return _staminaLabel.get(); }
    engine::LabelTTF* introductionLabel() const { return _introductionLabel.get(); }
    engine::LabelTTF* rewardCaption() const { return _rewardCaption.get(); }
    engine::LabelTTF* rewardAmount() const { return _rewardAmount.get(); }
    engine::Sprite* underPanel() const { return _underPanel.get(); }
    MZMenuItem* challengeButton() const { return _challengeButton.get(); }
    MZMenuItem* shareButton() const { return _shareButton.get(); }

private:
    void buildTitle();
    void buildMainArea();
    void buildShareArea();
    void fillFromLevelData();
    void showBooster();
    void challenge();
    void share();

    bool _quitSelected = false;
    bool _battleConfirmed = false;
    engine::RefPtr<engine::Sprite> _bossPicture;
    engine::RefPtr<engine::Sprite> _backgroundPicture;
    engine::RefPtr<engine::Sprite> _storyPanel;
    engine::RefPtr<engine::Sprite> _boosterIcon;
    engine::RefPtr<engine::LabelTTF> _subtitleLabel;
    engine::RefPtr<engine::LabelTTF> _storyLabel;
    engine::RefPtr<engine::LabelTTF> _devilNameLabel;
    engine::RefPtr<engine::LabelTTF> _stageLabel;
    engine::RefPtr<engine::LabelTTF> _staminaLabel;
    engine::RefPtr<engine::Sprite> _underPanel;
    engine::RefPtr<engine::Sprite> _sharePanel;
    engine::RefPtr<engine::LabelTTF> _introductionLabel;
    engine::RefPtr<engine::Sprite> _rewardPicture;
    engine::RefPtr<engine::LabelTTF> _rewardCaption;
    engine::RefPtr<engine::LabelTTF> _rewardAmount;
    engine::RefPtr<MZMenuItem> _challengeButton;
    engine::RefPtr<MZMenuItem> _shareButton;
    engine::RefPtr<FacebookLoginPopupDelegateClass> _loginOwner;
};
