#pragma once
#include <string>

#include "Tools/Popup/RQPopupDelegate.h"
#include "Tools/RequestEventHandler/KTPlayEventHandler.h"
#include "Tools/RequestEventHandler/SocialRequestEventHandler.h"
#include "UIBase/AnimExtLayer.h"
#include "base/Array.h"
#include "base/RefPtr.h"
#include "scenefile/MemberAssigner.h"
#include "scenefile/SelectorResolver.h"

namespace engine {
class Layer;
class LabelBMFont;
class LabelTTF;
class Menu;
class MenuItem;
class ProgressTimer;
class Sprite;
class Touch;
}  // namespace engine
class Item;
class PlayerAvatarSprite;
struct KTErrorC;

// The result screen laid over the battle after a won battle, read from
// "GameEndLayer.ccbi". setWin runs a fixed sequence on the layer's own
// actions: the win banner and the hero's pose; after 2 s (or the first
// touch) the result board, whose EXP bar fills one segment per level touched;
// the reward board (the gold rolls, each won card turns over, a new card
// waits in the card-detail overlay for a touch); the first-clear notice and,
// behind it, a dungeon's all-clear reward. Only then does the confirm button
// act: it reports the new level and progress to the community leaderboards
// (when logged in there) and leaves for the friend offer, or straight for the
// hub in the tutorial.
//
// The layer is the delegate of the notices it shows and the reply side of a
// share of the battle result; no share control is offered on this screen.
// Scene members a file lacks or binds with the wrong kind stay empty (the
// "Assert error" box names them) and every use checks them.
class GameEndLayer : public AnimExtLayer,
                     public engine::SelectorResolver,
                     public engine::MemberAssigner,
                     public RQPopupDelegate,
                     public SocialRequestEventHandler,
                     public KTPlayEventHandler {
public:
    static GameEndLayer* create();
    GameEndLayer();
    ~GameEndLayer() override;
    bool init() override;

    // ---- scene binding
    engine::SEL_MenuHandler onResolveMenuItemSelector(engine::Ref* target, const char* selectorName) override;
    engine::SEL_ControlHandler onResolveControlSelector(engine::Ref*, const char*) override { return nullptr; }
    bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberName, engine::Node* node) override;

    // ---- the win sequence
    // Starts it; the battle layer calls it once.
    void setWin();
    void setHeroAvatar();
    // Ten card places, tags 0 to 9, in two rows of five.
    void setCardSprite();
    // The result board; once (a touch may bring it before its 2 s).
    void showResultBoard();

    // ---- the EXP bar (GameEndLayerExp.cpp)
    // The player EXP curve: the EXP at which a player of level n + 1 reaches
    // level n + 2 (E(0) is the first level's end).
    static int expCurve(int n);
    void createLevelUpAnimationArray();
    // Plays the first segment left and drops it; none left: the reward board.
    void setPlayerLevelUpAnim();

    // ---- the reward board (GameEndLayerRewards.cpp)
    void showRewardBoard();
    void setPlayerEarnGoldAnim();
    // Turns over the next won card; after the last, the first-clear step.
    void setPlayerEarnCardAnim();
    void addUnlockItemAnim(Item* item);
    void hideCardBackSprite(engine::Node* node, void* data);
    void showGetReward();

    // ---- the exit
    // true: the confirm button's normal look and the exit acts; false: its
    // pressed look and it does not. The button stays clickable either way.
    void setExitButtonAbility(bool enable);
    void setFBshareButtonAbility(bool) {}
    void enableExit();
    void buttonPressed(engine::Ref* sender);
    void reviveAction(engine::Ref* sender);
    void backToMainMenu();
    void ktplay_submitScore();
    static void ktReportScoreCallBack(bool success, const char* leaderboardId, long long score, KTErrorC* error);

    // ---- share replies
    void handleFBShareCompleted(bool success) override;
    void handleShareState(int state);

    // ---- touches (one at a time, priority 1 under the battle layer)
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch*) override {}
    void touchEnded(engine::Touch*) override {}
    void touchCancelled(engine::Touch*) override {}

    // ---- popup delegate: a notice starting to hide enables the exit; the
    // next queued popup follows each one that hid
    void popupTriggerClose(RQPopup*) override {}
    void popupStartShow(RQPopup*) override {}
    void popupFinishShow(RQPopup*) override {}
    void popupStartHide(RQPopup* popup) override;
    void popupFinishHide(RQPopup* popup) override;

    using AnimLayer::getPlayerAvatarSprite;
    virtual PlayerAvatarSprite* getPlayerAvatarSprite() const { return _playerAvatarSprite.get(); }
    virtual void setPlayerAvatarSprite(PlayerAvatarSprite* avatar);

    static constexpr int kCardPlaces = 10;
    static constexpr float kResultBoardDelay = 2.0f;
    static constexpr float kFullBarSeconds = 0.5f;

    // ---- scene members
    engine::RefPtr<engine::Layer> winLoseLayer, resultBoardLayer, topBoardLayer, heroBoardLayer, rewardBoardLayer;
    engine::RefPtr<engine::Sprite> playerSprite, winLoseSprite, firstWinIcon, heroIconSprite, levelUpSprite;
    engine::RefPtr<engine::Sprite> heroCostArrowSprite, heroSTAArrowSprite, heroExpBarPosSprite, gameloseLabel;
    engine::RefPtr<engine::LabelTTF> levelNameLabel, levelRegionNameLabel, heroLevelLabel, heroCostLabel;
    engine::RefPtr<engine::LabelTTF> heroAddCostLabel, heroSTALabel, heroAddSTALabel, heroEXPLabel, rewardGoldLabel;
    engine::RefPtr<engine::LabelBMFont> clearLabel, curLevelNumber;
    engine::RefPtr<engine::Node> heroCostNode, heroSTANode, heroEXPNode, rewardCardNode;
    engine::RefPtr<engine::Menu> btMenu;
    engine::RefPtr<engine::MenuItem> confirmBattleResultButton;

    // ---- state
    int rewardGem = 0, rewardFriendPoint = 0, rewardGold = 0;
    int earnedCardIndex = 0;
    bool resultBoardShown = false;
    bool exitEnabled = false;
    bool shareDone = false;
    bool levelledUp = false;
    bool reportLevel = false, reportProgress = false;
    // The EXP segments still to play, each a dictionary of six decimal texts.
    engine::RefPtr<engine::Array> levelUpAnimArray;
    // Every card won in the battle; the board shows the first ten.
    engine::RefPtr<engine::Array> rewardCardArray;
    engine::ProgressTimer* expBar = nullptr;  // not owned: the hero board holds it

private:
    void runLater(float seconds, void (GameEndLayer::*step)());
    void showLevelTexts();
    void resetHeroBoard();
    void makeExpBar();
    void showRewardCardBacks();
    int shownRewardCardCount() const;
    void playSegment(engine::Dictionary* segment);
    void showCostAndStamina(int startLevel, int endLevel);
    void pulseLevelUpBadge();
    bool closeNewCardOverlay(engine::Touch* touch);
    void queueAllClearReward();

    engine::RefPtr<PlayerAvatarSprite> _playerAvatarSprite;
};
