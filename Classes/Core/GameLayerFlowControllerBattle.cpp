// GameLayerFlowController: the battle loop, the hero's and the devils' end
// sequences, the battle result and the gate of the turn steps.
#include <rapidjson/document.h>

#include "Battle/EffectObject.h"
#include "Battle/PlayerDevil.h"
#include "Battle/PlayerMain.h"
#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "Core/SoundManager.h"
#include "InGame/DevilAvatarSprite.h"
#include "InGame/InGameLayer.h"
#include "Tools/ServerManager.h"
#include "Tutorial/TutorialManager.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/FadeOut.h"
#include "actions/Sequence.h"
#include "base/JsonText.h"
#include "base/Log.h"
#include "scene/Director.h"
#include "scene/Scene.h"

using namespace engine;

namespace {

// The battle's effect number of the banner that startDevilEnd takes down before the devil leaves.
constexpr int kDevilBannerEffect = 35;
// The answers of addPlayerRewardItem that have a show of their own; for any other value
// showDevilReward shows nothing and asks for no wait.
constexpr int kRewardDevilCard = 1;
constexpr int kRewardGold = 2;
constexpr int kRewardElementCard = 3;
constexpr float kHeroFadeSeconds = 0.5f;
constexpr float kHeroWaitSeconds = 0.5f;
// Seconds the end sequence leaves for each show. startDevilEnd adds kEndSequenceExtra, so a
// treasure box delays the result by 2.7 + 1.0 = 3.7 s and a caught card by 3.1 s.
constexpr float kTreasureBoxWait = 2.7f;
constexpr float kCardCatchWait = 2.1f;
constexpr float kTreasureEscapeWait = 1.0f;
constexpr float kEndSequenceExtra = 1.0f;
const char* const kEscapeTimeline = "DevilEscape";
const char* const kTreasureEscapeBubble = "拜拜你條尾~";
const char* const kTreasureBeatenBubble = "你欺負我...";

GameManager* game() { return GameManager::sharedManager(); }

// The callback looks the controller up when it fires and holds no pointer to the battle;
// setGameResult then checks for itself that the layer and both fighters still exist.
CallFunc* callSetGameResult()
{
    return CallFunc::create([] { GameLayerFlowController::sharedManager()->setGameResult(); });
}

// Runs one turn step on the battle layer. inGameLoop comes here only after its end-of-fight checks
// have passed, so no step starts while a defeat is being played out.
void dispatchStep(InGameLayer* battle, int step)
{
    switch (step) {
    case GameLoopState_SendCard: battle->sendCard(); break;
    case GameLoopState_CastCardSkill: battle->castCardSkill(); break;
    case GameLoopState_CheckPokerHand: battle->checkPokerHand(); break;
    case GameLoopState_Attack: battle->attack(); break;
    case GameLoopState_PushCard: battle->pushCard(); break;
    case GameLoopState_DrawCard: battle->drawCard(); break;
    case GameLoopState_SwapActivePlayer: battle->swapActivePlayer(); break;
    default: break;  // a value above the last step is only reset
    }
}

}  // namespace

// One frame of the battle: restart, update, defeats, then at most one turn step. Each early return
// leaves a pending step in place, so it is tried again in a later frame.
void GameLayerFlowController::inGameLoop()
{
    InGameLayer* battle = _inGameLayer;
    if (!battle) return;
    GameManager* manager = game();
    // A restart waits until the cards are idle. The request is cleared only after startGame, so
    // until then it is checked again each frame.
    if (manager->_isRestartRequested && manager->allCardsAreIdle()) {
        battle->cleanGame();
        battle->startGame();
        manager->_isRestartRequested = false;
    }
    // Runs before the gates below, so the battle layer keeps updating while an end sequence plays
    // or a result is shown.
    battle->update();
    PlayerMain* hero = manager->getPlayer();
    PlayerDevil* devil = manager->getDevil();
    if (!hero || !devil) return;
    // True while no result is set and no end sequence runs. Without the second part a fighter at 0
    // HP would start its end sequence again in every frame until the result arrives.
    const bool settled = manager->_gameResult == GameResult_None && !manager->_isResolvingDefeat;
    if (!settled || !battle->isAvatarFinishedAnim()) return;
    // The hero's defeat comes first, so a hero and a devil falling in one
    // frame lose the battle.
    if (hero->getCurHP() <= 0) {
        startHeroDefeat();
        return;
    }
    // The moving flag keeps the same fallen or escaped devil from being ended and counted twice
    // while the next one is on its way.
    if ((devil->getCurHP() <= 0 || devil->isEscape()) && !manager->_isMovingToNextDevil) {
        startDevilEnd();
        return;
    }
    if (manager->triggerNextStateByDeckAction()) return;
    // The pending step is not reset here, so it runs in the first frame after the tutorial lets go
    // of the loop.
    if (TutorialManager::sharedManager()->isLockingGameLoop()) return;
    dispatchStep(battle, manager->_nextLoopState);
    manager->resetNextState();
}

// Fades the hero out and sets the result 0.5 + 0.5 = 1.0 s later. _isResolvingDefeat holds the
// loop back until setGameResult clears it.
void GameLayerFlowController::startHeroDefeat()
{
    GameManager* manager = game();
    manager->_isResolvingDefeat = true;
    Node* avatar = _inGameLayer->getAvatarSprite(manager->getPlayer());
    // With no avatar there is nothing to run the action on, so the result is set at once.
    if (!avatar) {
        setGameResult();
        return;
    }
    // Has to come before runAction, or it would stop the new sequence as well.
    avatar->stopAllActions();
    avatar->runAction(
        Sequence::create(FadeOut::create(kHeroFadeSeconds), DelayTime::create(kHeroWaitSeconds), callSetGameResult()));
}

// Plays the end of a beaten or escaped devil: clear the effects, add the reward, show it, play the
// exit, then set the result after the longest wait asked for. Null avatars are accepted all the
// way through.
void GameLayerFlowController::startDevilEnd()
{
    GameManager* manager = game();
    InGameLayer* battle = _inGameLayer;
    PlayerDevil* devil = manager->getDevil();
    const bool escaped = devil->isEscape();

    manager->_isResolvingDefeat = true;
    Node* avatar = battle->getAvatarSprite(devil);
    if (avatar) avatar->stopAllActions();
    battle->removeEffect(kDevilBannerEffect);
    if (devil->getCurHP() <= 0) battle->hideAllStateNode();
    if (!escaped) battle->setGetBuffWhenKillSkill();
    // Asked for in both cases, because the answer also steers playDevilExit; only the show depends
    // on whether the devil escaped.
    const int reward = manager->addPlayerRewardItem();
    float wait = escaped ? 0 : showDevilReward(reward, avatar);
    battle->removeRageEffect();
    // The cast gives null when there is no avatar or it is of another class; playDevilExit then
    // skips the animation but still answers a wait.
    wait = playDevilExit(dynamic_cast<DevilAvatarSprite*>(avatar), reward, wait);
    // The timer runs on the scene and not on the avatar, so a missing avatar cannot lose the
    // result. An ordinary devil that escapes has a wait of 0 and is settled after 1.0 s.
    if (Scene* scene = Director::getInstance()->getRunningScene()) {
        scene->runAction(Sequence::create(DelayTime::create(wait + kEndSequenceExtra), callSetGameResult()));
    }
}

// A devil card flies into the catch; gold and element cards, and whatever a
// treasure devil leaves, come in a treasure box. Answers the wait it needs.
float GameLayerFlowController::showDevilReward(int reward, Node* avatar)
{
    if (reward != kRewardDevilCard && reward != kRewardGold && reward != kRewardElementCard) return 0;
    InGameLayer* battle = _inGameLayer;
    if (game()->getDevil()->isTreasureAlpaca() || reward != kRewardDevilCard) {
        // The captured RefPtr keeps the box alive until the callback adds it to the battle layer,
        // which is looked up again at that moment.
        RefPtr<effectObject> box = effectObject::create(animationEffect_TreasureBox, avatar, battle);
        battle->runAction(Sequence::create(DelayTime::create(0), CallFunc::create([box] {
            InGameLayer* now = GameLayerFlowController::sharedManager()->_inGameLayer;
            if (now) now->addAnimtaionEffect(box.get());
        })));
        return kTreasureBoxWait;
    }
    battle->addAnimtaionEffect(effectObject::create(animationEffect_CardCatch, avatar, battle));
    SoundManager::sharedManager()->playsfx(SE_DevilDropCard);
    return kCardCatchWait;
}

// The avatar dies, or runs off (a treasure devil with its parting words).
// Answers the wait, which an escaping treasure devil sets to its own.
float GameLayerFlowController::playDevilExit(DevilAvatarSprite* avatar, int reward, float wait)
{
    PlayerDevil* devil = game()->getDevil();
    const bool defeated = devil->getCurHP() <= 0;
    const bool treasure = devil->isTreasureAlpaca();
    // Only an ordinary beaten devil dies on the spot. When it leaves a devil card, no death
    // animation is played, since the card catch is the show.
    if (!devil->isEscape() && defeated && !treasure) {
        const std::string dead = devil->getDevilAnimName(DevilAnimType_Dead);
        if (reward != kRewardDevilCard && avatar) avatar->runAnimations(dead.c_str(), 0);
        return wait;
    }
    // Reached by escaping devils and by a beaten treasure devil, which runs off instead of dying.
    if (avatar) avatar->runAnimations(kEscapeTimeline, treasure ? 1 : 0);
    if (!treasure) return wait;
    _inGameLayer->addGeneralChatBubbleEffect(defeated ? kTreasureBeatenBubble : kTreasureEscapeBubble);
    // A beaten treasure devil keeps the wait of its reward show, such as 2.7 s for the box. An
    // escaping one arrives with 0, as no reward was shown, and gets 1.0 s for its words.
    return defeated ? wait : kTreasureEscapeWait;
}

// Settles the fight once an end sequence is over. It judges by HP and escape again instead of
// being told who fell, with the hero first, in the same order as inGameLoop.
void GameLayerFlowController::setGameResult()
{
    GameManager* manager = game();
    InGameLayer* battle = _inGameLayer;
    PlayerMain* hero = manager->getPlayer();
    PlayerDevil* devil = manager->getDevil();
    if (!battle || !hero || !devil) return;
    if (hero->getCurHP() <= 0) {
        manager->_isResolvingDefeat = false;
        manager->_gameResult = GameResult_DevilWin;
        battle->setResultBoard();
        return;
    }
    const bool escaped = devil->isEscape();
    if (devil->getCurHP() > 0 && !escaped) return;
    manager->_isResolvingDefeat = false;
    battle->upatePlayerGoldAndRewardLabel();
    // Counted before isNoMoreNextDevil asks: in a level of three devils the third raises the count
    // to 3, and 3 >= 3 ends the battle.
    manager->_devilDoneCount += 1;
    battle->updateDevilCntLabel();
    // Kept for the rest of the battle, where it picks between the two win results.
    if (devil->isTreasureAlpaca()) manager->_treasureDevilDone = true;
    if (manager->isNoMoreNextDevil()) {
        // Set before the server is called, so the loop starts no further step while the answer is
        // awaited.
        manager->_gameResult = manager->_treasureDevilDone ? GameResult_PlayerWinWithTreasure : GameResult_PlayerWin;
        ServerManager::sharedManager()->inGame_submitBattleResult();
        return;
    }
    moveToNextDevil(escaped);
}

// Brings in the next devil: at once after an escape or when the next step is sending cards,
// otherwise later within the running turn.
void GameLayerFlowController::moveToNextDevil(bool escaped)
{
    GameManager* manager = game();
    InGameLayer* battle = _inGameLayer;
    manager->_isMovingToNextDevil = true;
    battle->removeDarkLayerWithAnim();
    if (escaped || manager->_nextLoopState == GameLoopState_SendCard) {
        battle->moveForward();
    } else if (manager->_curLoopState != GameLoopState_SendCard) {
        // The walk happens in the turn's push step; the swap after it leaves
        // the turn and the devil's cooldown as they are.
        manager->_devilFellMidTurn = true;
        battle->stopAllActions();
        // The stop also drops a step request still in its delay; without a
        // pending step the loop would wait for ever.
        if (manager->_nextLoopState == GameLoopState_None) battle->setNextState(battle->getSuccessorOfCurrentState(), 0.01f);
    }
}

// The damage is the boss HP in the server's last answer minus the devil's HP now: 5000 in the
// answer and 3200 left submits 1800.
void GameLayerFlowController::sendGameResultToServer()
{
    log("GameLayerFlowController::sendGameResultToServer");
    ServerManager* server = ServerManager::sharedManager();
    rapidjson::Document answer;
    engine::String* body = server->getResBodyStr();
    engine::JsonText::parse(answer, body ? body->getString() : "");
    int bossHP = 0;
    // Each level is checked for presence and type first, because rapidjson asserts when a missing
    // member or a value of another type is read.
    if (answer.IsObject() && answer.HasMember("dInfo") && answer["dInfo"].IsObject()) {
        const rapidjson::Value& info = answer["dInfo"];
        if (info.HasMember("bossCurHp") && info["bossCurHp"].IsInt()) bossHP = info["bossCurHp"].GetInt();
    }
    PlayerDevil* devil = game()->getDevil();
    const int damage = bossHP - (devil ? devil->getCurHP() : 0);
    log("submit to server, damage : %d, dungeon id ; %d", damage, game()->_dungeonId);
    server->dungeonGame_submitResult(game()->_dungeonId, damage);
}
