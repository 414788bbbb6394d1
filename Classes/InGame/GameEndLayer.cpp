// The result screen: construction, the scene file's bindings, the win
// sequence up to the result board, touches, the exit with its leaderboard
// reports and the share replies. The EXP bar and the reward board live in
// GameEndLayerExp.cpp and GameEndLayerRewards.cpp.
#include "InGame/GameEndLayer.h"

#include <cstdio>
#include <cstring>

#include "Core/GameAssert.h"
#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "Core/RecordStoreManager.h"
#include "Core/SoundManager.h"
#include "Deck/CardSprite.h"
#include "GameMenu/GameMenuLayer.h"
#include "GamePopupManager.h"
#include "InGame/PlayerAvatarSprite.h"
#include "KTAccountManagerC.h"
#include "KTLeaderboardC.h"
#include "Popup/FriendPointCheckPopup.h"
#include "Popup/SimpleNoticePopup.h"
#include "Tools/ServerManager.h"
#include "Tutorial/TutorialManager.h"
#include "UIBase/SceneMember.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "base/Number.h"
#include "effects/ProgressTimer.h"
#include "input/Touch.h"
#include "labels/LabelBMFont.h"
#include "labels/LabelTTF.h"
#include "menus/Menu.h"
#include "menus/MenuItem.h"
#include "scene/Layer.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
constexpr const char* kSource = "Classes/InGame/GameEndLayer";

#define END_MEMBER(field) SCENE_MEMBER(GameEndLayer, field)
// Members bound purely by name and type. playerAvatarSprite isn't among them because
// onAssignCCBMemberVariable handles it first, through its setter. A node the scene file doesn't
// supply leaves its member empty, hence the null tests before use throughout this screen.
const SceneMemberBinding<GameEndLayer> kMembers[] = {
    END_MEMBER(winLoseLayer),         END_MEMBER(resultBoardLayer),     END_MEMBER(playerSprite),
    END_MEMBER(winLoseSprite),        END_MEMBER(topBoardLayer),        END_MEMBER(heroBoardLayer),
    END_MEMBER(rewardBoardLayer),     END_MEMBER(levelNameLabel),       END_MEMBER(levelRegionNameLabel),
    END_MEMBER(clearLabel),           END_MEMBER(firstWinIcon),         END_MEMBER(heroIconSprite),
    END_MEMBER(levelUpSprite),        END_MEMBER(heroLevelLabel),       END_MEMBER(heroCostNode),
    END_MEMBER(heroCostLabel),        END_MEMBER(heroCostArrowSprite),  END_MEMBER(heroAddCostLabel),
    END_MEMBER(heroSTANode),          END_MEMBER(heroSTALabel),         END_MEMBER(heroSTAArrowSprite),
    END_MEMBER(heroAddSTALabel),      END_MEMBER(heroEXPNode),          END_MEMBER(heroEXPLabel),
    END_MEMBER(heroExpBarPosSprite),  END_MEMBER(rewardGoldLabel),      END_MEMBER(rewardCardNode),
    END_MEMBER(btMenu),               END_MEMBER(confirmBattleResultButton), END_MEMBER(gameloseLabel),
    END_MEMBER(curLevelNumber),
};
#undef END_MEMBER

// A missing dictionary, a missing key and a value that isn't an Integer all count as 0, so a level
// without a first-clear reward needs no special case.
int integerIn(Dictionary* dict, const char* key)
{
    auto* value = dict ? dynamic_cast<Integer*>(dict->objectForKey(key)) : nullptr;
    return value ? value->getValue() : 0;
}

void setText(LabelTTF* label, const std::string& text)
{
    if (label) label->setString(text);
}

std::string decimal(int value) { return std::to_string(value); }
}  // namespace

GameEndLayer* GameEndLayer::create() { return createAutoreleased<GameEndLayer>(); }

GameEndLayer::GameEndLayer()
{
    preloadSpriteSheet("hero.plist");
    preloadSpriteSheet("battle.plist");
}

bool GameEndLayer::init() { return AnimLayer::initWithReader(nullptr); }

GameEndLayer::~GameEndLayer()
{
    // The avatar's manager must not report to it, nor keep it, once the screen is gone.
    if (_playerAvatarSprite) {
        if (AnimationManager* manager = _playerAvatarSprite->getAnimationManager()) manager->setCompletionListener(nullptr);
        _playerAvatarSprite->setAnimationManager(nullptr);
    }
    if (AnimationManager* manager = getAnimationManager())
        if (manager->getCompletionListener() == this) manager->setCompletionListener(nullptr);
}

// ---- scene binding ---------------------------------------------------------------------------

SEL_MenuHandler GameEndLayer::onResolveMenuItemSelector(Ref* target, const char* selectorName)
{
    // The confirm button isn't resolved here: setWin points it at buttonPressed in code.
    if (target == this && selectorName && std::strcmp(selectorName, "reviveAction") == 0)
        return sel_menu(GameEndLayer::reviveAction);
    return nullptr;
}

bool GameEndLayer::onAssignCCBMemberVariable(Ref*, const char* memberName, Node* node)
{
    if (!memberName) return true;
    if (std::strcmp(memberName, "playerAvatarSprite") == 0) {
        auto* avatar = dynamic_cast<PlayerAvatarSprite*>(node);
        GAME_ASSERT(avatar, kSource);
        // A node of the wrong type trips the assert and leaves the avatar already held in place.
        if (avatar) setPlayerAvatarSprite(avatar);
        return true;
    }
    // Names the screen does not know are ignored.
    GAME_ASSERT(bindNamedSceneMember(kMembers, this, memberName, node) != SceneMemberLookup::Refused, kSource);
    return true;
}

void GameEndLayer::setPlayerAvatarSprite(PlayerAvatarSprite* avatar) { _playerAvatarSprite = avatar; }

// ---- the win sequence ------------------------------------------------------------------------

void GameEndLayer::runLater(float seconds, void (GameEndLayer::*step)())
{
    // The step is a member function of this screen, run by an action on the layer once the delay
    // has passed. setWin and showResultBoard use it to chain the stages of the win sequence.
    runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create([this, step] { (this->*step)(); })));
}

// Prepares everything the result board needs before starting the "ShowWin" animation.
// setHeroAvatar must come before the avatar's own animation because it replaces
// _playerAvatarSprite, and setCardSprite must come before showResultBoard, which looks the cards
// up by tag.
void GameEndLayer::setWin()
{
    log("GameEndLayer::setWin()");
    GameManager* game = GameManager::sharedManager();
    if (gameloseLabel) gameloseLabel->setVisible(false);
    Dictionary* firstClear = game->getFirstClearRewardDict();
    rewardGem = integerIn(firstClear, "Gem");
    rewardGold = integerIn(firstClear, "Gold");
    rewardFriendPoint = integerIn(firstClear, "FriendPoint");
    setHeroAvatar();
    setCardSprite();
    char icon[32];
    // Hero type 3 gives "hero_03_icon.png".
    std::snprintf(icon, sizeof(icon), "hero_%02d_icon.png", game->getPlayerSelectedHeroCardType());
    if (heroIconSprite) heroIconSprite->setDisplayFrameWithName(icon);
    // The returned array decides how many card places showRewardCardBacks turns visible, so it has
    // to be set before the board opens. The save below follows this call, so changes made by it
    // come first.
    rewardCardArray = game->updatePlayerReward();
    if (confirmBattleResultButton) confirmBattleResultButton->setTarget(this, sel_menu(GameEndLayer::buttonPressed));
    RecordStoreManager::sharedManager()->save();
    runAnimations("ShowWin", 0);
    if (_playerAvatarSprite) {
        // Replaces the scale that setHeroAvatar has just copied from the previous avatar; the
        // copied position stays.
        _playerAvatarSprite->setScale(0.75f);
        _playerAvatarSprite->avatarAnimMode = PlayerAvatarSprite::Mode_SwitchToScene;
        _playerAvatarSprite->runAnimations("HeroWin", 0);
    }
    if (firstWinIcon) firstWinIcon->setOpacity(0);
    if (levelUpSprite) levelUpSprite->setVisible(false);
    runAction(Sequence::create(DelayTime::create(0.1f),
                               CallFunc::create([] { SoundManager::sharedManager()->playsfx(SE_Victory); })));
    // A touch can open the board before this delay ends. The late call then returns at once on
    // resultBoardShown.
    runLater(kResultBoardDelay, &GameEndLayer::showResultBoard);
}

// Swaps the avatar placed by the scene file for one made for the player's hero card, keeping its
// position and scale. The old avatar's manager loses its listener and is detached before the node
// is removed, as in the destructor.
void GameEndLayer::setHeroAvatar()
{
    Vec2 position;
    float scale = 1;
    if (_playerAvatarSprite) {
        position = _playerAvatarSprite->getPosition();
        scale = _playerAvatarSprite->getScale();
        if (AnimationManager* manager = _playerAvatarSprite->getAnimationManager()) manager->setCompletionListener(nullptr);
        _playerAvatarSprite->setAnimationManager(nullptr);
        _playerAvatarSprite->removeFromParentAndCleanup(true);
    }
    auto* avatar = dynamic_cast<PlayerAvatarSprite*>(getPlayerAvatarSpriteWithPlayerHeroCard());
    // If the cast fails, the member becomes empty and setWin skips the "HeroWin" animation.
    setPlayerAvatarSprite(avatar);
    if (avatar && winLoseLayer) {
        winLoseLayer->addChild(avatar);
        avatar->setPosition(position);
        avatar->setScale(scale);
    }
    if (winLoseSprite && winLoseSprite->getParent()) winLoseSprite->getParent()->reorderChild(winLoseSprite.get(), 0);
    char picture[32];
    std::snprintf(picture, sizeof(picture), "hero_%02d.png", GameManager::sharedManager()->getPlayerSelectedHeroCardType());
    if (playerSprite) playerSprite->setDisplayFrameWithName(picture);
}

void GameEndLayer::setCardSprite()
{
    if (!rewardCardNode) return;
    for (int i = 0; i < kCardPlaces; ++i) {
        CardSprite* card = CardSprite::create();
        // The tag is the place number by which showRewardCardBacks finds the card again.
        card->setTag(i);
        card->setScale(0.85f);
        // Five cards to a row, with rows going downwards. Card 7 is in column 2 of row 1, at x =
        // 68 + 90 = 158 and y = 194 - 48 = 146.
        card->setPosition(Vec2(68.0f + 45.0f * static_cast<float>(i % 5), 194.0f - 48.0f * static_cast<float>(i / 5)));
        rewardCardNode->addChild(card);
    }
}

// Reached from the timer in setWin or from an early touch, whichever comes first; resultBoardShown
// lets only the first one build the board. A second pass would add another EXP bar and restart the
// animation.
void GameEndLayer::showResultBoard()
{
    if (resultBoardShown) return;
    showLevelTexts();
    if (firstWinIcon) firstWinIcon->setOpacity(0);
    runAnimations("ShowResultBoard", 0);
    SoundManager::sharedManager()->playsfx(SE_LevelClear);
    resultBoardShown = true;
    resetHeroBoard();
    makeExpBar();
    setText(rewardGoldLabel.get(), "0");
    showRewardCardBacks();
    // Prepared before the level-up step is scheduled, which follows after the same delay as the
    // board itself.
    createLevelUpAnimationArray();
    runLater(kResultBoardDelay, &GameEndLayer::setPlayerLevelUpAnim);
}

void GameEndLayer::showLevelTexts()
{
    GameManager* game = GameManager::sharedManager();
    Dictionary* level = game->getLevelDataDict(-1);
    auto text = [level](const char* key) { return level ? level->valueForKey(key)->getString() : std::string(); };
    // A dungeon level has no separate region line: its name takes the region label and the level
    // label is emptied.
    if (game->_isDungeonGame) {
        setText(levelRegionNameLabel.get(), text("levelDisplayName"));
        setText(levelNameLabel.get(), "");
    } else {
        setText(levelRegionNameLabel.get(), text("levelDisplayRegionName"));
        setText(levelNameLabel.get(), text("levelDisplayName"));
    }
}

void GameEndLayer::resetHeroBoard()
{
    // The board opens with the level from getPrePlayerLevel, not the current one that is reported
    // on exit, and the EXP text starts at 0.
    setText(heroLevelLabel.get(), decimal(GameManager::sharedManager()->getPlayerData()->getPrePlayerLevel()));
    setText(heroEXPLabel.get(), "0");
    setText(heroAddSTALabel.get(), "");
    setText(heroAddCostLabel.get(), "");
    // Labels and sprites are cast to Node* because the braced list needs a single element type.
    // They are hidden by opacity and not by visibility, so showing them again means raising the
    // opacity.
    for (Node* node : {static_cast<Node*>(heroAddSTALabel.get()), static_cast<Node*>(heroAddCostLabel.get()),
                       static_cast<Node*>(heroSTAArrowSprite.get()), static_cast<Node*>(heroCostArrowSprite.get())})
        if (node) node->setOpacity(0);
}

void GameEndLayer::makeExpBar()
{
    // This sprite only marks the place: it is hidden, and its position is handed to the bar below.
    if (heroExpBarPosSprite) heroExpBarPosSprite->setVisible(false);
    ProgressTimer* bar = ProgressTimer::create(Sprite::createWithSpriteFrameName("battle_win_exp_bar.png"));
    if (!bar) return;  // the sheet lacks the picture: the sprite layer logged it
    bar->setType(ProgressTimer::Type::Bar);
    // Midpoint x = 0 anchors the bar at its left edge, and the change rate (1, 0) lets only the
    // width vary. At 50 percent the left half shows at full height.
    bar->setMidpoint(Vec2(0, 1));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(0);
    if (heroExpBarPosSprite) bar->setPosition(heroExpBarPosSprite->getPosition());
    if (heroBoardLayer) heroBoardLayer->addChild(bar);
    else addChild(bar);
    expBar = bar;
}

int GameEndLayer::shownRewardCardCount() const
{
    // No array counts as no cards. With 12 cards won the result is 10, with 3 it is 3.
    const int won = rewardCardArray ? static_cast<int>(rewardCardArray->count()) : 0;
    // The board has ten places; cards beyond them stay recorded as won.
    return won < kCardPlaces ? won : kCardPlaces;
}

void GameEndLayer::showRewardCardBacks()
{
    if (!rewardCardNode) return;
    const int shown = shownRewardCardCount();
    for (int tag = 0; tag < kCardPlaces; ++tag) {
        auto* card = dynamic_cast<CardSprite*>(rewardCardNode->getChildByTag(tag));
        if (!card) continue;
        // With 3 cards won, tags 0 to 2 show their backs and tags 3 to 9 are hidden. A place
        // without a card is skipped.
        card->setVisible(tag < shown);
        if (tag < shown) card->showCardBackSprite();
    }
}

// ---- touches ---------------------------------------------------------------------------------

bool GameEndLayer::touchBegan(Touch* touch)
{
    // The first touch only skips the wait for the result board. It returns false, so the same
    // touch can't also close an overlay or count towards the exit.
    if (!resultBoardShown) {
        showResultBoard();
        return false;
    }
    ItemDetailLayer* overlay = getItemDetailDesLayer();
    // An overlay that is still running an action or isn't closable ignores the touch, and the
    // result then depends on exitEnabled alone.
    if (overlay && overlay->getNumberOfRunningActions() == 0 && overlay->closableOnTouch) {
        if (closeNewCardOverlay(touch)) setPlayerEarnCardAnim();
        return true;
    }
    return exitEnabled;
}

// Only a touch that really closed the overlay turns the next card: a touch in
// its protected band keeps it open, and turning on behind it would show the
// first-clear notice twice.
bool GameEndLayer::closeNewCardOverlay(Touch* touch)
{
    removeItemDetailDesLayer(touch->getLocation());
    // The outcome is read back from the getter: no overlay left means the touch closed it.
    return getItemDetailDesLayer() == nullptr;
}

// ---- the exit --------------------------------------------------------------------------------

void GameEndLayer::setExitButtonAbility(bool enable)
{
    if (confirmBattleResultButton) {
        // The pressed look stands for "not yet available". The button can still be pressed in that
        // state; exitEnabled is what buttonPressed checks.
        if (enable) confirmBattleResultButton->unselected();
        else confirmBattleResultButton->selected();
    }
    exitEnabled = enable;
}

void GameEndLayer::enableExit()
{
    setExitButtonAbility(true);
    setFBshareButtonAbility(true);
}

void GameEndLayer::buttonPressed(Ref* sender)
{
    SoundManager::sharedManager()->playsfx(SE_Click);
    // The click sound comes before this test, so a press while the exit is blocked is heard but
    // does nothing else.
    if (!sender || sender != confirmBattleResultButton.get() || !exitEnabled) return;
    GameManager* game = GameManager::sharedManager();
    // Without a login the reports are skipped, but the player still leaves the screen.
    if (KTAccountManagerC::isLoggedIn()) {
        if (levelledUp) {
            log("Player is level up. new lv : %d", game->getPlayerData()->getPlayerLevel());
            // The two flags carry the decision to ktplay_submitScore, which sends one report for
            // each raised flag. A level-up and a first clear together send two.
            reportLevel = true;
        }
        if (game->_isFirstClear) {
            log("Player progress is updated. new progress : %d", game->_progressLevel);
            reportProgress = true;
        }
        if (reportLevel || reportProgress) ktplay_submitScore();
    }
    backToMainMenu();
}

// Leaves the same way as the confirm button, but without the exitEnabled test and the leaderboard
// reports.
void GameEndLayer::reviveAction(Ref*) { backToMainMenu(); }

void GameEndLayer::backToMainMenu()
{
    // The tutorial goes straight to the game menu. Otherwise this method changes no state itself
    // and shows the friend point popup, with this layer passed along.
    if (TutorialManager::isInTutorial()) {
        GameLayerFlowController::sharedManager()->switchState(GameState_GameMenu);
        return;
    }
    GamePopupManager::sharedInstance()->showPopup(FriendPointCheckPopup::create(), nullptr, this, 10, this);
}

void GameEndLayer::ktplay_submitScore()
{
    GameManager* game = GameManager::sharedManager();
    if (reportLevel) {
        // Lowered before the report goes out, so the flag doesn't stay raised whatever the reply
        // is.
        reportLevel = false;
        KTLeaderboardC::reportScore(game->getPlayerData()->getPlayerLevel(), "lbid_lv", &GameEndLayer::ktReportScoreCallBack);
    }
    if (reportProgress) {
        reportProgress = false;
        KTLeaderboardC::reportScore(game->_progressLevel, "lbid_prog", &GameEndLayer::ktReportScoreCallBack);
    }
}

// Serves both leaderboards and tells them apart by leaderboardId alone. It works from its
// arguments and reads no state of the screen. A failure without an error object is logged as code
// 0 with an empty description.
void GameEndLayer::ktReportScoreCallBack(bool success, const char* leaderboardId, long long score, KTErrorC* error)
{
    if (success) {
        ServerManager::sharedManager()->ktplay_submitLog(leaderboardId, std::to_string(score).c_str());
        return;
    }
    log("KT Play submit score failed with code : %d, des : %s", error ? error->code : 0,
        error ? error->description.c_str() : "");
}

// ---- share replies ---------------------------------------------------------------------------

void GameEndLayer::handleFBShareCompleted(bool success)
{
    // A failed share returns before handleShareState, so shareDone and the share button stay as
    // they were and no player info is reloaded.
    if (!success) {
        log("GameEndLayer, fb share failed");
        return;
    }
    log("GameEndLayer, fb share completed");
    handleShareState(0);
    // The menu layer may not exist at this point; when it does, its player info is loaded first
    // and then refreshed.
    if (GameMenuLayer* hub = GameLayerFlowController::sharedManager()->_gameMenuLayer) {
        hub->loadPlayerInfoLayer();
        hub->refreshPlayerInfoLayer();
    }
}

void GameEndLayer::handleShareState(int state)
{
    // Only state 0 counts as a finished share; any other value leaves the screen unchanged.
    if (state != 0) return;
    shareDone = true;
    setFBshareButtonAbility(false);
}

// ---- popup delegate --------------------------------------------------------------------------

void GameEndLayer::popupStartHide(RQPopup* popup)
{
    // The popup's type decides: the exit and the share button open as soon as a SimpleNoticePopup
    // starts to hide, without waiting for it to finish.
    if (dynamic_cast<SimpleNoticePopup*>(popup)) enableExit();
}

void GameEndLayer::popupFinishHide(RQPopup*)
{
    // Asks for the next queued popup only once the previous one has finished hiding, with the same
    // two 10 and this arguments that backToMainMenu passes.
    GamePopupManager::sharedInstance()->dequeuePopupToNode(this, 10, this);
}
