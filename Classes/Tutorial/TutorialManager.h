#pragma once
#include "Core/GameConstants.h"
#include "Tools/Popup/RQPopupDelegate.h"
#include "Tools/RequestEventHandler/GeneralHelperEventHandler.h"
#include "Tools/RequestEventHandler/PatchEventHandler.h"
#include "base/RefPtr.h"
#include "scene/Node.h"

class CardObject;
class GameMenuLayer;
class InGameLayer;
class PlayerSettingLayer;
class WorldMapLayer;
namespace engine {
class Array;
class Dictionary;
class Node;
class SpriteBatchNode;
}  // namespace engine

// The tutorial's step machine: the pending step runs once a frame when its
// condition holds, then the machine waits until a screen (or a closing
// tutorial popup) releases it; checkpoint steps run straight on. The
// checkpoints are stored on the server, and the game record takes them only
// from the server's answer; a login resumes at the stored one. The steps
// themselves live in TutorialManagerScript*.cpp.
class TutorialManager : public engine::Node,
                        public RQPopupDelegate,
                        public GeneralHelperEventHandler,
                        public PatchEventHandler {
public:
    static TutorialManager* sharedManager();

    // The checkpoint of a finished tutorial.
    static constexpr int FinishedState = 102;

    // True while the stored tutorial checkpoint is not the finished one and
    // the step machine has not ended the tutorial in this run (the answer
    // that stores the end may come late, or be lost and sent again).
    static bool isInTutorial();
    // The chapter the tutorial plays now, as its checkpoint (1, 3, 14, 20,
    // 33, 52, 63, 79, 94 or 101): the step machine's while it runs, the stored
    // checkpoint before a login has resumed it. The battles' tutorial rules
    // and the level detail's direct start follow it, so a checkpoint answer
    // that is late, refused or lost cannot lead the tutorial astray.
    static int getCurrentCheckpoint();
    // The tutorial data's "Level" entry of the selected hero type
    // ("RoyalWarrior" ... "ShiningAssassin", any other type "Public"); null
    // when missing.
    static engine::Dictionary* getTutorialLevelDataDict();

    int getTutorialState() const { return curState; }
    int getNextState() const { return nextState; }
    // Makes the step pending.
    void switchState(int state) { nextState = state; }
    // Checkpoint handling for the step about to become pending.
    void switchStartState(int state);
    // The per-frame tick.
    void tutorialLoopUpdate();
    // The player did what the step asked: the machine goes on. A drag-card or
    // backpack message on top is closed first; its hiding releases.
    void unlockState();
    bool isLockingGameLoop() const { return lockingGameLoop; }
    // The steps that hold the battle at its turn step set it; a release clears it.
    void setLockingGameLoop(bool locking) { lockingGameLoop = locking; }
    bool isLockingCheckPokerHand() const { return lockingCheckPokerHand; }
    void releaseLockForCheckCombo() { lockingCheckPokerHand = false; }
    bool isLockingState() const { return lockingState; }
    // Resumes at the stored checkpoint after a login (it switches game states itself).
    void resumeTutorial();
    // For the stored checkpoint: 1 the story, 3, 20, 52, 79 a battle, else the hub.
    GameState getGameStateFromTutorialState() const;
    // Creates the tutorial's sprite batch ("tutor.png") once.
    void loadSpriteSheet();
    engine::SpriteBatchNode* getSpriteSheet() const { return spriteSheetTutorial.get(); }
    // Drops the sprite batch and the guide effects (the end of the tutorial).
    void leaveTutorial();
    // The answer to the battle start sent by a resume: the battle on success.
    void singleBattleRequestCompleted(bool ok) override;
    // The patch download of the tutorial's end is over: push registration.
    void handleDownloadPatchCompleted() override;
    // A tutorial popup has hidden: the step it explained is done. The other
    // steps of a popup's life mean nothing to the tutorial.
    void popupTriggerClose(RQPopup*) override {}
    void popupStartShow(RQPopup*) override {}
    void popupFinishShow(RQPopup*) override {}
    void popupStartHide(RQPopup*) override {}
    void popupFinishHide(RQPopup* popup) override;

    // ---- guide effects and drag rules (TutorialManagerGuide.cpp) ----
    // Every effect node goes into effectArray, so removeAllEffect() takes
    // them all away; unlockState() calls it on every release.

    // The "Message" entry of a step name (keys "Title", "Subtitle", "Body");
    // null when missing.
    static engine::Dictionary* getTutorialMessageDataDict(const char* name);
    // Where a battle card may go in the current or pending step: 0 not
    // draggable, 1..3 only bottom-row slot 1 (left) .. 3 (right), 4 anywhere
    // (no scripted drag).
    int isAllowToDragCard(CardObject* card) const;
    // A drag step begins: the cards to drag shine under arrows, the others grey.
    void setDragCardShineTips();
    // After a drop: the marked cards still in the hand shine again.
    void setDragCardShine();
    // Arrows over the devil icons of the raised devil cards (steps 80-82 only).
    void setDragDevilCardShine();
    // Every hand card greyed.
    void setDragCardUnshine();
    // A card was picked up: an arrow over the cell it must go to, if any.
    void setDragCardArrowEffect(CardObject* card);
    // The bottom-row cards bounce when a poker hand is unlocked.
    void setUnlockCardAnim();
    // A bobbing arrow pointing down at p, optionally over a rotating light.
    void addBotArrowEffect(engine::Node* layer, const engine::Vec2& p, bool withLight);
    // The same arrow pointing up, never with a light.
    void addTopArrowEffect(engine::Node* layer, const engine::Vec2& p);
    // The press-and-hold hint: a pulsing hand, a finger and a bubble.
    void addFingerClickAnimEffect(engine::Node* layer, const engine::Vec2& p);
    // The magic-circle lesson's filling bars over the board's check lines.
    void addHorizontalLineEffect();
    void addVerticalLineEffect();
    void addDiagonalLineEffect();
    // Takes every listed effect node off the screen; nothing without a list.
    void removeAllEffect();
    engine::Array* getEffectArray() const { return effectArray.get(); }
    // The guide-effect nodes now shown; null after the tutorial has been left.
    engine::RefPtr<engine::Array> effectArray;

    // Back to an idle machine (tests and a restarted host).
    void reset();

    engine::RefPtr<engine::SpriteBatchNode> spriteSheetTutorial;
    // The step last run (which the player acts on) and the pending one (0: none).
    int curState = 0;
    int nextState = 0;
    // While set the tick does nothing.
    bool lockingState = false;
    // The battle loop holds its next turn step while set.
    bool lockingGameLoop = false;
    bool lockingCheckPokerHand = false;
    // The next popup hide carries the battle's check line on (the magic-circle lesson).
    bool resumeCheckLineOnHide = false;
    // The next release keeps the guide effects (the devil cards' arrows).
    bool keepEffectsOnce = false;

private:
    TutorialManager();
    // Set by the end of the tutorial, for the rest of the run.
    static bool s_endedThisRun;
    // Runs the step when its condition holds; false leaves it pending.
    bool runStep(int step);
    bool runStoryOrBattleStep(int step, bool& handled);
    bool runHubStep(int step, bool& handled);
    void storeCheckpoint(int state);
    void enterCheckpoint(int state);
    void endTutorial();
    // The partner of a resumed battle: an offered player, else a friend, else -1.
    int resumePartnerId() const;
    // Step 81 and step 98 move the machine on once more inside their tick.
    void advanceWithoutCheckpoint();

    // ---- what the steps wait for
    static int loopState();
    static bool isBattleWon();
    // The battle is at that turn step and ready to move on; while it is
    // there but busy, the battle loop is held so the step's message comes
    // first. Anywhere else (or once the battle is over) the hold is let go.
    bool isTurnMovingOn(int loopStep);
    bool isCheckPaused() const;
    static bool isBattleShown();
    static bool isHubShown();
    static bool isHubIdle();
    static RQPopup* topPopup();
    template <class Popup> static Popup* popupOnTop() { return dynamic_cast<Popup*>(topPopup()); }

    // ---- the screens the steps drive
    static GameMenuLayer* hub();
    static WorldMapLayer* worldMap();
    static PlayerSettingLayer* cardRoom();
    static InGameLayer* battle();
    static void freezeHub();
    void addAvatarArrow();
    void setUpDrag();

    // ---- the tutorial popups, for the current step
    enum class PopupKind { Message, DragCard, Backpack, Teach, Attribute, Unlock };
    enum class Flash { None, TwoNumbers, ThreeNumbers, Suits, SuitsAndNumbers };
    void showPopup(PopupKind kind, float posY = 0, Flash flash = Flash::None);
};
