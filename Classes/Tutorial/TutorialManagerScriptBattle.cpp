// The tutorial steps of the opening story and the four battles: each case
// tests what its step waits for (false: try again next frame) and then does
// what the step does; the hub lessons are in TutorialManagerScriptHub.cpp.
#include "Battle/PlayerMain.h"
#include "Core/GameManager.h"
#include "InGame/InGameLayer.h"
#include "Tutorial/TutorialManager.h"

namespace {
bool isSendCard() { return GameManager::sharedManager()->_curLoopState == GameLoopState_SendCard; }
bool isCheckPokerHand() { return GameManager::sharedManager()->_curLoopState == GameLoopState_CheckPokerHand; }
bool isPlayersSendCard() { return GameManager::sharedManager()->isPlayerActive() && isSendCard(); }
}  // namespace

bool TutorialManager::runStoryOrBattleStep(int step, bool& handled)
{
    handled = true;
    switch (step) {
    // The story, and the steps that only mark a chapter.
    case TutorialState_StoryPagePrepare:
    case TutorialState_StoryPage1:
    case TutorialState_Battle1Prepare:
    case TutorialState_Battle2Prepare:
    case TutorialState_Battle2DevilAttack:
    case TutorialState_Battle3Prepare: return true;

    // Messages shown when the turn asks for the player's cards.
    case TutorialState_Battle1Welcome:
    case TutorialState_Battle1NewEnemy:
    case TutorialState_Battle1Challenge:
    case TutorialState_Battle2NewEnemy:
    case TutorialState_Battle2Challenge:
    case TutorialState_Battle3Challenge:
    case TutorialState_Battle4StraightFlush1:
    case TutorialState_Battle4WildCard1:
        if (!isSendCard()) return false;
        showPopup(PopupKind::Message);
        return true;
    case TutorialState_Battle2Healing:
    case TutorialState_Battle3DevilAttribute2:
    case TutorialState_Battle4DevilCardSkill1:
        if (!isPlayersSendCard()) return false;
        showPopup(PopupKind::Message);
        return true;
    case TutorialState_Battle3DevilAttribute1:
        if (!isPlayersSendCard()) return false;
        showPopup(PopupKind::Attribute);
        return true;

    // The drag steps: the cards to play shine, and the board check stops
    // after its first line so the unlock and teach steps can explain it.
    case TutorialState_Battle1DragCard1:
        if (!isSendCard()) return false;
        setUpDrag();
        showPopup(PopupKind::DragCard);
        return true;
    case TutorialState_Battle1DragCard2:
    case TutorialState_Battle2DragCard1:
    case TutorialState_Battle2DragCard2:
    case TutorialState_Battle3DragCard1:
    case TutorialState_Battle4DragCard1:
    case TutorialState_Battle4DragCard2:
        if (!isSendCard()) return false;
        setUpDrag();
        return true;

    // A new poker hand is unlocked while the check waits.
    case TutorialState_Battle1UnlockStraight:
    case TutorialState_Battle1UnlockFlush:
    case TutorialState_Battle2UnlockHealingPair:
    case TutorialState_Battle2UnlockThreeOfAKind:
    case TutorialState_Battle4UnlockStraightFlush:
    case TutorialState_Battle4UnlockWildCard:
        if (!isCheckPaused()) return false;
        showPopup(PopupKind::Unlock);
        setUnlockCardAnim();
        return true;
    case TutorialState_Battle3UnlockMagicCircle:
        if (!isCheckPokerHand()) return false;
        showPopup(PopupKind::Unlock);
        return true;

    // The hand just made, explained; closing the popup resumes the check.
    case TutorialState_Battle1Straight:
    case TutorialState_Battle2ThreeOfAKind:
        if (!isCheckPokerHand()) return false;
        showPopup(PopupKind::Teach, 0, Flash::ThreeNumbers);
        return true;
    case TutorialState_Battle1Flush:
        if (!isCheckPokerHand()) return false;
        showPopup(PopupKind::Teach, 0, Flash::Suits);
        return true;
    case TutorialState_Battle2HealingPair:
        if (!isCheckPokerHand()) return false;
        showPopup(PopupKind::Teach, 0, Flash::TwoNumbers);
        return true;
    case TutorialState_Battle4StraightFlush2:
        if (!isCheckPokerHand()) return false;
        showPopup(PopupKind::Teach, 0, Flash::SuitsAndNumbers);
        return true;
    case TutorialState_Battle4WildCard2:
        if (!isCheckPokerHand()) return false;
        showPopup(PopupKind::Teach);
        return true;

    // The magic-circle lesson: the three kinds of check line, one by one.
    case TutorialState_Battle3MagicCircle1:
        if (!isCheckPokerHand()) return false;
        showPopup(PopupKind::Message, 100);
        addHorizontalLineEffect();
        return true;
    case TutorialState_Battle3MagicCircle2:
        if (!isCheckPokerHand()) return false;
        showPopup(PopupKind::Message, 100);
        addVerticalLineEffect();
        return true;
    case TutorialState_Battle3MagicCircle3:
        if (!isCheckPokerHand()) return false;
        showPopup(PopupKind::Message, 100);
        addDiagonalLineEffect();
        resumeCheckLineOnHide = true;
        return true;

    // Messages that hold the battle before its next turn step.
    case TutorialState_Battle2DevilCardReward:
        if (!isTurnMovingOn(GameLoopState_Attack)) return false;
        if (GameManager::sharedManager()->_rewardItemCount <= 0) {
            lockingGameLoop = false;  // no reward card in this attack: wait for the next one
            return false;
        }
        showPopup(PopupKind::Message);
        return true;
    case TutorialState_Battle3DevilAttribute3:
        if (!isTurnMovingOn(GameLoopState_Attack)) return false;
        showPopup(PopupKind::Message);
        return true;
    case TutorialState_Battle4DevilCardSkill4:
        if (!isTurnMovingOn(GameLoopState_CastCardSkill)) return false;
        showPopup(PopupKind::Message);
        return true;
    case TutorialState_Battle4EndMessage:
        if (!isTurnMovingOn(GameLoopState_PushCard)) return false;
        showPopup(PopupKind::Message);
        return true;

    case TutorialState_Battle1End:
    case TutorialState_Battle2End:
    case TutorialState_Battle3End:
    case TutorialState_Battle4End: return isBattleWon();

    // Battle 4 starts with every devil card ready.
    case TutorialState_Battle4Prepare: {
        GameManager* game = GameManager::sharedManager();
        if (game->_curGameState != GameState_InGame) return false;
        if (PlayerMain* player = game->getPlayer()) player->decreAllDevilCardCD(99);
        if (InGameLayer* layer = battle()) layer->decreAllCD();
        return true;
    }
    // The devil cards' arrows stay through the first release; the machine
    // passes over step 82, whose drag rule then applies while it waits.
    case TutorialState_Battle4DevilCardSkill2:
        setDragDevilCardShine();
        setDragCardUnshine();
        keepEffectsOnce = true;
        advanceWithoutCheckpoint();
        return true;
    case TutorialState_Battle4DevilCardSkill3: return false;
    default: handled = false; return false;
    }
}
