/*
 * Runs the tutorial as a chain of numbered steps. A tick tries the pending step; once it has run
 * it becomes the current one, its successor becomes pending, and a lock stops the ticks until
 * unlockState() clears it, for instance when a tutorial popup has hidden. On the way
 * switchStartState() recognises checkpoints, which release the lock and are handed to the game
 * record. resumeTutorial() enters the chain at the stored checkpoint and opens the story, the hub
 * or a battle. endTutorial() empties the machine and drops the effect list, which stays null until
 * reset().
 */
#include "Tutorial/TutorialManager.h"

#include "Battle/Item.h"
#include "Core/FriendData.h"
#include "Core/FriendListData.h"
#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "GameMenu/GameMenuLayer.h"
#include "GamePopupManager.h"
#include "InGame/InGameLayer.h"
#include "Platform/CCPushNotificationManager.h"
#include "Tools/ServerManager.h"
#include "Tutorial/TutorialBackpackMessagePopup.h"
#include "Tutorial/TutorialDragCardMessagePopup.h"
#include "Tutorial/TutorialMessagePopup.h"
#include "Tutorial/TutorialTeachMessagePopup.h"
#include "Tutorial/TutorialUnlockPopup.h"
#include "base/Array.h"
#include "base/Dictionary.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "sprites/SpriteBatchNode.h"
#include "sprites/SpriteFrame.h"
#include "sprites/SpriteFrameCache.h"
#include "textures/Texture2D.h"

namespace {
bool isCheckpointStep(int step)
{
    switch (step) {
    case 1: case 3: case 14: case 20: case 33: case 52: case 63: case 79: case 94: return true;
    default: return false;
    }
}

// The checkpoint that opens the chapter of a step.
int chapterOfStep(int step)
{
    // The list must stay ascending, since the last entry not above the step wins: step 45 passes
    // 1, 3, 14, 20 and 33 and stops there, giving 33. A step below 1 gives 0.
    int chapter = 0;
    for (int checkpoint : {1, 3, 14, 20, 33, 52, 63, 79, 94, 101})
        if (checkpoint <= step) chapter = checkpoint;
    return chapter;
}

// The selected level a resume starts from; 0 leaves it as it is.
int levelOfCheckpoint(int checkpoint)
{
    switch (checkpoint) {
    case 1: case 3: return 1;
    case 14: case 20: return 2;
    case 33: case 52: return 3;
    case 63: case 79: return 4;
    case 94: case 101: return 5;
    default: return 0;
    }
}
}  // namespace

TutorialManager* TutorialManager::sharedManager()
{
    // Built on the first call and never deleted, so the pointer handed to the server manager as an
    // event handler stays valid for the whole run.
    static TutorialManager* instance = new TutorialManager();
    return instance;
}

TutorialManager::TutorialManager() : effectArray(engine::Array::create()) {}

bool TutorialManager::s_endedThisRun = false;

bool TutorialManager::isInTutorial()
{
    return !s_endedThisRun && GameManager::sharedManager()->getTutorialStartState() != FinishedState;
}

int TutorialManager::getCurrentCheckpoint()
{
    const TutorialManager* machine = sharedManager();
    // curState is 0 before the first step has run, so the pending step stands in for it. If that
    // is 0 too, the range test below falls back to the stored checkpoint.
    const int step = machine->curState ? machine->curState : machine->nextState;
    if (step < TutorialState_StoryPagePrepare || step > TutorialState_TutorialEnd)
        return GameManager::sharedManager()->getTutorialStartState();
    return chapterOfStep(step);
}

engine::Dictionary* TutorialManager::getTutorialLevelDataDict()
{
    GameManager* game = GameManager::sharedManager();
    engine::Dictionary* tutorial = game->getTutorialGeneralDict();
    if (!tutorial) return nullptr;
    auto* levels = dynamic_cast<engine::Dictionary*>(tutorial->objectForKey("Level"));
    if (!levels) return nullptr;
    HeroCardType type = game->getSelectedHeroType();
    // The table of names is read just for types inside the hero range; a type outside it takes the
    // "Public" entry.
    bool isHero = type >= HeroCardType_RoyalWarrior && type <= HeroCardType_ShiningAssassin;
    const char* name = isHero ? HeroCardTypeNames.at(type) : "Public";
    return dynamic_cast<engine::Dictionary*>(levels->objectForKey(name));
}

engine::Dictionary* TutorialManager::getTutorialMessageDataDict(const char* name)
{
    engine::Dictionary* tutorial = GameManager::sharedManager()->getTutorialGeneralDict();
    auto* messages = tutorial ? dynamic_cast<engine::Dictionary*>(tutorial->objectForKey("Message")) : nullptr;
    if (!messages || !name) return nullptr;
    return dynamic_cast<engine::Dictionary*>(messages->objectForKey(name));
}

void TutorialManager::reset()
{
    spriteSheetTutorial = nullptr;
    // A fresh list is needed because leaveTutorial() sets it to null, and the guide effects add
    // nothing without one.
    effectArray = engine::Array::create();
    resumeCheckLineOnHide = false;
    keepEffectsOnce = false;
    curState = 0;
    nextState = 0;
    lockingState = false;
    lockingGameLoop = false;
    lockingCheckPokerHand = false;
    s_endedThisRun = false;
}

// ---- the machine ------------------------------------------------------------------

void TutorialManager::tutorialLoopUpdate()
{
    if (lockingState) return;
    const int step = nextState;
    if (step < TutorialState_StoryPagePrepare || step > TutorialState_TutorialEnd) return;
    // A step whose condition does not hold stays pending and is tried again on the next tick.
    if (!runStep(step)) return;
    // With nextState cleared to 0, the lines below would make step 1 pending and store checkpoint
    // 1.
    if (step == TutorialState_TutorialEnd) return;  // the end has cleared the machine itself
    // After a plain step the machine waits for the player; a checkpoint
    // step runs straight on into its successor, and so do the two steps
    // that need no answer.
    const bool goesOnAtOnce = isCheckpointStep(step) || step == TutorialState_Battle2DevilAttack ||
                              step == TutorialState_GameMenu3StartHeroLevelUp;
    // The lock has to be set before switchStartState(), whose checkpoint handling may clear it
    // again. After step 2 the lock is set, then step 3 becomes pending as a checkpoint, releases
    // it and runs on a later tick without waiting for the player.
    if (!goesOnAtOnce) lockingState = true;
    // Reads nextState again instead of using step, because a step may have moved the machine on
    // itself. Step 81 does: it leaves 81 and 82 behind, and these two lines make that 82 and 83,
    // so the player acts on step 82.
    curState = nextState;
    nextState += 1;
    switchStartState(nextState);
}

void TutorialManager::advanceWithoutCheckpoint()
{
    // Leaves out switchStartState(), so nothing is stored or released here; the tick that called
    // the step advances a second time and does the checkpoint handling.
    curState = nextState;
    nextState += 1;
}

void TutorialManager::switchStartState(int state)
{
    // Two kinds of case are mixed here. Tests on state fire when a checkpoint becomes pending and
    // enter it. Tests on curState fire right after a certain step has run and store a later
    // checkpoint ahead of time: after step 45 the record is sent 52, so a login from then on skips
    // steps 46 to 51. Those cases leave the lock alone.
    if (state == 1 || state == 3 || state == 14 || state == 20 || state == 33) {
        enterCheckpoint(state);
    } else if (curState == 45) {
        storeCheckpoint(52);
    } else if (state == 52 || state == 63) {
        enterCheckpoint(state);
    } else if (curState == 69) {
        storeCheckpoint(79);
    } else if (state == 79 || state == 94) {
        enterCheckpoint(state);
    } else if (curState == 100) {
        storeCheckpoint(101);
    }
}

void TutorialManager::enterCheckpoint(int state)
{
    unlockState();
    // The checkpoint counts as current before its step has run, so getCurrentCheckpoint() reports
    // the new chapter at once.
    curState = state;
    storeCheckpoint(state);
}

void TutorialManager::storeCheckpoint(int state)
{
    engine::log("TutorialManager: checkpoint %d", state);
    GameManager::sharedManager()->setTutorialStartState(state);
}

void TutorialManager::unlockState()
{
    if (!isInTutorial()) return;
    RQPopup* top = GamePopupManager::sharedInstance()->topOfStack();
    // The locks stay set while the popup closes; clearing them now would let the next step run
    // under a message that is still on screen.
    if (dynamic_cast<TutorialDragCardMessagePopup*>(top) || dynamic_cast<TutorialBackpackMessagePopup*>(top)) {
        top->triggerClose();  // its hiding comes back here through popupFinishHide
        return;
    }
    // Clears the locks without touching nextState; the pending step is tried by the next tick. The
    // poker-hand lock is not cleared here, it has its own release.
    lockingState = false;
    lockingGameLoop = false;
    // The flag spares the effects for one release, and the release after that removes them.
    if (keepEffectsOnce) {
        keepEffectsOnce = false;
    } else {
        removeAllEffect();
    }
}

void TutorialManager::popupFinishHide(RQPopup* popup)
{
    // Applies to whichever popup hides next, tutorial or not, and is used up by it.
    if (resumeCheckLineOnHide) {
        resumeCheckLineOnHide = false;
        if (InGameLayer* layer = battle()) layer->setCheckLineAnim();
    }
    if (dynamic_cast<TutorialTeachMessagePopup*>(popup)) {
        if (InGameLayer* layer = battle()) layer->setCheckLineAnim();
        // Drag-card and backpack messages derive from TutorialMessagePopup, so the second branch
        // releases for them as well.
        unlockState();
    } else if (dynamic_cast<TutorialMessagePopup*>(popup) || dynamic_cast<TutorialUnlockPopup*>(popup)) {
        unlockState();
    }
}

// ---- the end -----------------------------------------------------------------------

void TutorialManager::endTutorial()
{
    engine::log("TutorialManager: the tutorial ends");
    curState = 0;
    nextState = 0;
    storeCheckpoint(FinishedState);
    // The record may still hold the old checkpoint at this point, so this flag is what makes
    // isInTutorial() false immediately.
    s_endedThisRun = true;
    if (GameMenuLayer* menu = hub()) {
        menu->setEnableForTutorial(true);
        if (WorldMapLayer* map = menu->getWorldMapLayer()) {
            map->setEnableForAllMenuItem(true);
            map->setScrollEnable(true);
        }
    }
    leaveTutorial();
    ServerManager* server = ServerManager::sharedManager();
    // Registered before the download starts, so that its completion finds this handler.
    server->setPatchEventHandler(this);
    server->downloadPatch();
}

void TutorialManager::leaveTutorial()
{
    if (spriteSheetTutorial) {
        engine::log("spriteSheetTutorial retain count: %d", int(spriteSheetTutorial->retainCount()));
        spriteSheetTutorial->stopAllActions();
        spriteSheetTutorial->removeAllChildrenWithCleanup(true);
        engine::log("spriteSheetTutorial retain count: %d", int(spriteSheetTutorial->retainCount()));
        spriteSheetTutorial = nullptr;
    }
    effectArray = nullptr;
}

void TutorialManager::handleDownloadPatchCompleted()
{
    engine::log("TutorialManager::handleDownloadPatchCompleted()");
    ServerManager* server = ServerManager::sharedManager();
    // Steps down only if still registered, so a handler set by someone else in the meantime is
    // kept.
    if (server->getPatchEventHandler() == this) server->setPatchEventHandler(nullptr);
    CCPushNotificationManager::registerPushNotification();
}

GameState TutorialManager::getGameStateFromTutorialState() const
{
    switch (GameManager::sharedManager()->getTutorialStartState()) {
    case 1: return GameState_Story;
    case 3: case 20: case 52: case 79: return GameState_InGame;
    default: return GameState_GameMenu;
    }
}

void TutorialManager::resumeTutorial()
{
    GameManager* game = GameManager::sharedManager();
    const int checkpoint = game->getTutorialStartState();
    engine::log("TutorialManager::resumeTutorial() checkpoint %d", checkpoint);
    // Set before any screen opens and before setLevelKey() below; an unknown checkpoint yields 0
    // and keeps the current level.
    if (const int level = levelOfCheckpoint(checkpoint)) game->_curLevel = level;
    GameLayerFlowController* flow = GameLayerFlowController::sharedManager();
    if (checkpoint == 1) {
        // After these two calls the current and the pending step are both 1, and the next tick
        // runs it. The other branches use the same pair in the same order.
        switchStartState(1);
        switchState(1);
        flow->switchState(GameState_Story);
        return;
    }
    if (checkpoint == 33) {
        // Chapter 33 starts with selected positions 0 and 1 emptied; a position without an item is
        // skipped.
        for (int slot : {0, 1}) {
            if (Item* item = game->getItemBySelectedPos(slot)) item->resetItemSelectedPos();
        }
    }
    if (checkpoint == 14 || checkpoint == 33 || checkpoint == 63 || checkpoint == 94 || checkpoint == 101) {
        switchStartState(checkpoint);
        switchState(checkpoint);
        flow->switchState(GameState_GameMenu);
        return;
    }
    // What is left are the battle checkpoints, such as 3, 20, 52 and 79. The screen does not
    // change here: it waits for singleBattleRequestCompleted().
    switchStartState(checkpoint);
    switchState(checkpoint);
    FriendListData* friends = game->getFriendListData();
    // Battles 3 and 20 are played without a partner (-1); 52 and 79 look for one.
    friends->partnerPlayerId = (checkpoint != 3 && checkpoint != 20) ? resumePartnerId() : -1;
    game->setLevelKey();
    ServerManager* server = ServerManager::sharedManager();
    server->setGeneralHelperEventHandler(this);
    server->inGame_startSinglePlayBattle(game->getLevelKey().c_str());
}

// A resumed battle draws its partner from the offered players like the
// partner list does; when none is offered (a new server) it takes a friend,
// since the guided battles need a partner's card to drag. With neither the
// battle goes without a partner.
int TutorialManager::resumePartnerId() const
{
    GameManager* game = GameManager::sharedManager();
    engine::Array* drawn = game->getRandomPlayerArray(1);
    if (drawn && drawn->count() > 0) {
        if (auto* picked = dynamic_cast<FriendData*>(drawn->objectAtIndex(0))) return picked->playerId;
    }
    if (engine::Array* friends = game->getFriendListData()->friendArray.get()) {
        for (engine::Ref* object : *friends) {
            if (auto* f = dynamic_cast<FriendData*>(object)) return f->playerId;
        }
    }
    return -1;
}

void TutorialManager::singleBattleRequestCompleted(bool ok)
{
    // On a failed request the game state stays as it is and the checkpoint step remains pending.
    if (ok) GameLayerFlowController::sharedManager()->switchState(GameState_InGame);
}

void TutorialManager::loadSpriteSheet()
{
    if (spriteSheetTutorial) return;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename("tutor.png");
    // A missing file leaves the batch null, so a later call tries again.
    if (!files->isFileExist(path)) {
        engine::log("TutorialManager::loadSpriteSheet(): no tutor.png");
        return;
    }
    // The guide's frames are cached with the batch; the singleton itself may
    // be built before the asset folders are known.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("tutor.plist");
    spriteSheetTutorial = engine::SpriteBatchNode::create(path);
    if (engine::SpriteFrame* yes = engine::SpriteFrameCache::getInstance()->spriteFrameByName("tutor_button_yes.png")) {
        // Smoothing is a setting of the texture, so it reaches every frame that shares it, not
        // just this button.
        if (yes->getTexture()) yes->getTexture()->setAntiAliasTexParameters();
    }
}
