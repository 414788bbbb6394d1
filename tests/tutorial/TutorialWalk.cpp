/*
 * Plays the tutorial by touches, as a player would, from the title screen on, against a server
 * started here or one named in the environment. The main loop looks at the tutorial's current and
 * pending step, lets one handler make at most one touch (close a popup, play a card, press a hub
 * button), then runs a frame. A frame first handles network answers and host calls, and only then
 * moves the game clock. Counts of requests sent and completed keep game time from running ahead of
 * the server, and a shared quiet time spaces the touches.
 */
#include "TutorialWalk.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <typeinfo>
#include <vector>

#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "Deck/CardObject.h"
#include "Deck/CardSprite.h"
#include "Deck/DeckManager.h"
#include "GameMenu/GameMenu.h"
#include "GameMenu/GameMenuLayer.h"
#include "GameMenu/TowerSprite.h"
#include "GameMenu/WorldMapLayer.h"
#include "GamePopupManager.h"
#include "InGame/DevilIconSprite.h"
#include "InGame/GameEndLayer.h"
#include "InGame/InGameLayer.h"
#include "JavaVmFixture.h"
#include "Panel/DrawCardChoiceItem.h"
#include "Panel/DrawCardPanel.h"
#include "Panel/ShopPanel.h"
#include "Platform/HostCallbacks.h"
#include "PlayerSetting/ItemSprite.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "Popup/ConfirmBattlePopup.h"
#include "Popup/ConfirmHeroUpgradePopup.h"
#include "Popup/ConfirmQuitDrawPopup.h"
#include "Popup/DrawCardGemPopup.h"
#include "Popup/FriendListPopup.h"
#include "Popup/LevelDetailPopup.h"
#include "Popup/SimpleNoticePopup.h"
#include "Register/RegisterLayer.h"
#include "Tools/ServerManager.h"
#include "base/MessageBox.h"
#include "UIElement/MZPopup.h"
#include "UIElement/MZTableView.h"
#include "Tutorial/TutorialBackpackMessagePopup.h"
#include "Tutorial/TutorialDragCardMessagePopup.h"
#include "Tutorial/TutorialManager.h"
#include "Tutorial/TutorialMessagePopup.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/String.h"
#include "scene/TestClock.h"
#include "input/InputEntry.h"
#include "menus/MenuItemImage.h"
#include "menus/MenuItemSprite.h"
#include "widgets/EditBox.h"
#include "jni/JniBridge.h"
#include "menus/MenuItem.h"
#include "network/HttpClient.h"
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"

using namespace engine;

namespace {
const char* const kHostSettings = "com/tarnwick/gildmarchapp/HostSettings";
const char* const kMainThreadClass = "com/tarnwick/gildmarchapp/MainThread";
// Game time a step may take before the walk calls it stuck: a battle turn
// with its animations takes a few seconds, a whole battle well under this.
constexpr float kStepLimitSeconds = 240;

// A server client that already exists does not pick up the change; useLiveServer drops it for that
// reason.
void setHostSetting(const char* key, const std::string& value)
{
    JniBridge::callStaticVoidMethod(kHostSettings, "set", "(Ljava/lang/String;Ljava/lang/String;)V", key, value);
}

DeckManager* deck() { return DeckManager::sharedManager(); }

// The middle is taken in the node's own space and then converted, so the positions of its parents
// are counted in: a node of 40 by 60 starts from its local point (20, 30). The node must not be
// null.
Vec2 worldCentre(const Node* node)
{
    const Size size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

// These are the steps whose lock is released by dragging cards. A drag step missing from the list
// would leave playBattle idle until the walk's time limit ran out.
bool isDragStep(int step)
{
    switch (step) {
    case TutorialState_Battle1DragCard1: case TutorialState_Battle1DragCard2: case TutorialState_Battle2DragCard1:
    case TutorialState_Battle2DragCard2: case TutorialState_Battle3DragCard1: case TutorialState_Battle4DragCard1:
    case TutorialState_Battle4DragCard2: case TutorialState_Battle4DevilCardSkill3: return true;
    default: return false;
    }
}

// Compared with the pending step, not the current one: while a battle's end is pending and nothing
// is locked, the walk has to win the battle with cards of its own choice.
bool isBattleWonStep(int step)
{
    return step == TutorialState_Battle1End || step == TutorialState_Battle2End || step == TutorialState_Battle3End ||
           step == TutorialState_Battle4End;
}
}  // namespace

// ---- the world ---------------------------------------------------------------------

// The host's Java side calls back into the game (the push token, the
// social network's answers) as the app's does.
void TutorialWalk::SetUpTestSuite() { gildmarchRegisterHostCallbacks(startTestJavaVm(GILDMARCH_HOST_JAR_PATH)); }

void TutorialWalk::SetUp()
{
    const char* address = std::getenv("GILDMARCH_WALK_SERVER");
    const char* data = std::getenv("GILDMARCH_WALK_SERVER_DATA");
    // Both variables are needed; with only one of them set, or an empty one, the walk starts its
    // own server.
    if (address && *address && data && *data) {
        _serverAddress = address;
        _serverCaFile = std::string(data) + "/ca.crt";
        _serverDatabase = std::string(data) + "/gildmarch.sqlite";
        std::printf("walk: against %s, data in %s (kept)\n", address, data);
    } else {
        // Only for the walk's own server: the game then begins at that server's start time, while
        // an outside server goes by its own clock.
        Clock::setFixedTime(gildmarch::testing::TestServer::kStartTime);
    }
    startOnNoScreen();  // an earlier walk's battle is not this one's
    FlowWorld::SetUp();
    // An address that is still empty means that no outside server was named.
    if (_serverAddress.empty()) {
        server = std::make_unique<gildmarch::testing::TestServer>(R"("generalDataDir": ")" GILDMARCH_ASSETS_DIR
                                                                  "/Common/GeneralData\"");
        _serverAddress = "https://127.0.0.1:" + std::to_string(server->server().port());
        _serverCaFile = server->server().caFile();
        _serverDatabase = server->server().databaseFile();
    }
    // Has to come after the server is made, as the server's rolls are scripted only if there is
    // one.
    seedRandomSources();
    // Completions are queued and not run where they arrive; frame() takes them from the queue. The
    // count goes up only after the task has returned, so a count below _sent means that an answer
    // is still to be handled.
    HttpClient::getInstance()->setMainThreadPoster([this](std::function<void()> task) {
        _main.post([this, task = std::move(task)] {
            task();
            ++_completed;
        });
    });
    useLiveServer();
    // The list of boxes shown outlives a test, so it is emptied here for expectNoAsserts to judge
    // this walk alone.
    MessageBox::clear();
}

// The boxes are checked first, then the server client and the HTTP client go while the server
// still stands, and the server itself goes only after the world. The host settings are put back
// because the Java VM is started once for the whole suite and would carry this walk's address into
// the next test.
void TutorialWalk::TearDown()
{
    expectNoAsserts();
    ServerManager::purgeSharedManager();
    HttpClient::destroyInstance();  // no completion may outlive the test
    JniBridge::callStaticVoidMethod(kHostSettings, "resetToDefaults", "()V");
    FlowWorld::TearDown();
    server.reset();
    engine::Random::useSystemRandom();
    Clock::useSystemTime();
}

// One seed for the game's draws and, when the walk starts the server, the
// server's rolls too, so a failed walk can be played again as it was.
void TutorialWalk::seedRandomSources()
{
    const char* given = std::getenv("GILDMARCH_WALK_SEED");
    // An unset or empty variable means a random seed. The value is read as a decimal number, which
    // is also how the seed is printed below.
    const uint32_t seed = given && *given ? static_cast<uint32_t>(std::strtoul(given, nullptr, 10))
                                          : static_cast<uint32_t>(std::random_device{}());
    std::printf("walk: seed %u (GILDMARCH_WALK_SEED=%u walks this way again)\n", seed, seed);
    // Flushed at once, so the seed is on record even if the walk crashes later.
    std::fflush(stdout);
    engine::Random::seed(seed);
    if (!server) return;
    // The server's rolls come from a generator of their own, so the number of draws the game makes
    // does not shift them. The standard fixes the sequence of mt19937, so one seed gives the same
    // 4096 numbers everywhere.
    std::mt19937 rolls(seed);
    std::vector<uint32_t> numbers(4096);
    for (uint32_t& number : numbers) number = static_cast<uint32_t>(rolls());
    server->server().random().script(numbers);
}

void TutorialWalk::useLiveServer()
{
    setHostSetting("server.address", _serverAddress);
    setHostSetting("tls.caFile", _serverCaFile);
    ServerManager::purgeSharedManager();  // the next one reads the host settings
    // The sender belongs to the instance just created, so it must be set again after each purge.
    // It counts the request before sending it, so _completed cannot get ahead of _sent, and it
    // lets the answer be spoiled first, because that swaps the request's callback.
    ServerManager::sharedManager()->setRequestSender([this](HttpRequest* request) {
        ++_sent;
        spoilIfAsked(request);
        HttpClient::getInstance()->send(request);
    });
}

void TutorialWalk::spoilIfAsked(HttpRequest* request)
{
    if (_answersToSpoil == 0 || request->getTag() != "tutorial_updateTutorialStartState") return;
    engine::String* body = ServerManager::sharedManager()->getCurReqBodyStr();
    // The finished state is sent as -1, any other checkpoint as its own number: for checkpoint 79
    // the body must read { "newTutorialState" : 79 }. The comparison is by text, so even the
    // spaces count.
    const int sent = _spoiledCheckpoint == TutorialManager::FinishedState ? -1 : _spoiledCheckpoint;
    if (!body || body->getString() != engine::formatString("{ \"newTutorialState\" : %d }", sent)) return;
    std::printf("walk: an answer to checkpoint %d arrives malformed\n", _spoiledCheckpoint);
    // Counted per matching request, so a value of 2 spoils the answers to two sendings of the same
    // checkpoint and lets the third through.
    --_answersToSpoil;
    // The game's own callback is kept and called at the end, so the game handles the broken answer
    // itself.
    auto completion = request->getResponseCallback();
    request->setResponseCallback([completion](HttpClient* client, HttpResponse* response) {
        // The server has stored the checkpoint; only its answer is lost on the way.
        if (response && response->isSucceed()) {
            // Cut-off JSON in a response that still counts as successful: the game fails at
            // reading the answer, not at the connection. A response that failed anyway is passed
            // on unchanged.
            const std::string broken = "{\"key\":";
            response->responseData().assign(broken.begin(), broken.end());
        }
        if (completion) completion(client, response);
    });
}

// Starts the app anew in the middle of a walk. The order matters: open answers are handled first,
// the boxes are checked before they are forgotten, and the server client is set up after the
// relaunch. The wait for answers also ends when none arrives within 20 seconds.
void TutorialWalk::newRun()
{
    // What was on the way is answered before the app closes.
    while (_completed < _sent && _main.runOne(std::chrono::seconds(20))) {
    }
    expectNoAsserts();  // the relaunch forgets the boxes shown
    relaunch();
    useLiveServer();
    // With both values at -1 the next logProgress prints the step and checkpoint again, even if
    // they are the ones from before the relaunch.
    _loggedStep = -1;
    _loggedCheckpoint = -1;
}

// A house assert is a fault the game carried on past; a walk raises none.
void TutorialWalk::expectNoAsserts() const
{
    for (const MessageBox::Shown& box : MessageBox::shown()) {
        EXPECT_NE(box.title, "Assert error") << box.text;
    }
}

TutorialManager* TutorialWalk::tutorial() const { return TutorialManager::sharedManager(); }

void TutorialWalk::frame()
{
    // While an answer is due, the frame waits up to 20 real seconds for one completion before game
    // time moves, so a slow server does not use up the game's own waiting times. With five
    // requests sent and three completed, the next two frames each take one.
    if (_completed < _sent) {
        _main.runOne(std::chrono::seconds(20));
    } else {
        _main.runAll();
    }
    int ran = 0;
    // Calls the host has left for its main thread are run here, before the clock moves, so the
    // game sees their results in this frame.
    JniBridge::callStaticIntMethod(ran, kMainThreadClass, "runPending", "()I");
    clock.advanceFrames(1);
    ++walkedFrames;
}

void TutorialWalk::frames(int count)
{
    for (int i = 0; i < count; ++i) frame();
}

// Read from the server's database and not from the game, so it tells what was really stored, even
// when the answer to it was spoiled.
long long TutorialWalk::storedCheckpoint() const
{
    return countStored("SELECT tutorial_state FROM players WHERE player_id = " + std::to_string(playerId()));
}

long long TutorialWalk::countStored(const std::string& query) const
{
    return gildmarch::testing::TestServer::countIn(_serverDatabase, query);
}

// Runs frames until the condition holds, closing only notices; tutorial steps and messages are
// left alone. The condition is tested before the first frame, so one that already holds costs no
// time, and again after the last, so it is called repeatedly and must not change anything. A limit
// of 300 is about ten seconds of game time.
bool TutorialWalk::settleUntil(const std::function<bool()>& done, int limit)
{
    for (int i = 0; i < limit && !done(); ++i) {
        if (static_cast<float>(clock.seconds()) >= _touchQuietUntil && closeServerNotice())
            _touchQuietUntil = static_cast<float>(clock.seconds()) + 0.4f;
        frame();
    }
    return done();
}

int TutorialWalk::playerId() const { return game()->getPlayerData()->playerId; }

// ---- the road to the tutorial ----------------------------------------------------------

::testing::AssertionResult TutorialWalk::startAsNewPlayer(const std::string& name, int heroType)
{
    frames(30);
    tapAt(Vec2(160, 300));  // the title: any tap asks for updates
    for (int i = 0; i < 300 && !flow()->_registerLayer; ++i) frame();
    RegisterLayer* screen = flow()->_registerLayer;
    if (!screen) return ::testing::AssertionFailure() << "no registration screen";
    frames(60);
    // The box is tapped first so that it is being edited when the text is typed.
    tap(screen->getNameBox());
    if (!InputEntry::testTypeText(name)) return ::testing::AssertionFailure() << "the name box takes no text";
    frames(2);
    if (!tapButtonOn(screen, [](MenuItem* item) { return FlowWorld::captionReads(item, "確定"); }))
        return ::testing::AssertionFailure() << "no confirm button for the name";
    frames(20);
    // The hero cells carry no caption to search for here; the one wanted is the item whose tag
    // equals the hero type.
    if (!tapButtonOn(screen, [heroType](MenuItem* item) { return item->getTag() == heroType; }))
        return ::testing::AssertionFailure() << "no cell for hero " << heroType;
    frames(20);
    if (!tapButtonOn(screen, [](MenuItem* item) { return FlowWorld::captionReads(item, "就是他"); }))
        return ::testing::AssertionFailure() << "no choose button";
    // Running out of frames is not reported here; the search for the welcome button after it
    // decides.
    for (int i = 0; i < 300 && screen->getCurState() != RegisterState_Welcome; ++i) frame();
    frames(30);
    if (!tapButtonOn(screen, [](MenuItem* item) { return FlowWorld::captionReads(item, "出發"); }))
        return ::testing::AssertionFailure() << "no welcome button";
    // The end of the login is recognised by a line in the game's log, as is done for a returning
    // player.
    for (int i = 0; i < 300 && !log.contains("GameLayerFlowController::setLoginFinish()"); ++i) frame();
    if (!log.contains("GameLayerFlowController::setLoginFinish()"))
        return ::testing::AssertionFailure() << "the login never finished";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult TutorialWalk::startAsReturningPlayer()
{
    // The login's line may still be in the log from an earlier run, and the wait below would then
    // be over at once.
    log.clear();
    frames(30);
    tapAt(Vec2(160, 300));
    for (int i = 0; i < 600 && !log.contains("GameLayerFlowController::setLoginFinish()"); ++i) frame();
    if (!log.contains("GameLayerFlowController::setLoginFinish()"))
        return ::testing::AssertionFailure() << "the login never finished";
    return ::testing::AssertionSuccess();
}

// ---- the walk ---------------------------------------------------------------------------

void TutorialWalk::logProgress()
{
    const int step = tutorial()->getTutorialState();
    if (step != _loggedStep) {
        _loggedStep = step;
        std::printf("walk: step %d %s\n", step, TutorialStateNames.at(step));
        if (step == TutorialState_Battle1Prepare || step == TutorialState_GameMenu1Prepare ||
            step == TutorialState_Battle2Prepare || step == TutorialState_GameMenu2Prepare ||
            step == TutorialState_Battle3Prepare || step == TutorialState_GameMenu3Prepare ||
            step == TutorialState_Battle4Prepare || step == TutorialState_GameMenu4Prepare ||
            step == TutorialState_StoryPagePrepare || step == TutorialState_TutorialEnd)
            std::printf("walk: chapter %s\n", TutorialStateNames.at(step));
    }
    const int checkpoint = game()->getTutorialStartState();
    if (checkpoint != _loggedCheckpoint) {
        _loggedCheckpoint = checkpoint;
        std::printf("walk: checkpoint %d\n", checkpoint);
    }
    std::fflush(stdout);
}

::testing::AssertionResult TutorialWalk::walkUntil(int lastStep)
{
    int shownStep = -1, shownPending = -1;
    bool shownLock = false;
    float still = 0;
    while (TutorialManager::isInTutorial()) {
        logProgress();
        const int step = tutorial()->getTutorialState();
        const int pending = tutorial()->getNextState();
        if (lastStep > 0 && step >= lastStep && step != 0) return ::testing::AssertionSuccess();
        // Any change of step, pending step or lock is progress and restarts the time limit. All
        // three are watched because a step can move on in just one of them, for example when only
        // its lock is released.
        if (step != shownStep || pending != shownPending || tutorial()->isLockingState() != shownLock) {
            shownStep = step;
            shownPending = pending;
            shownLock = tutorial()->isLockingState();
            still = 0;
        }
        if (still > kStepLimitSeconds) {
            RQPopup* top = GamePopupManager::sharedInstance()->topOfStack();
            std::string recent;
            const std::vector<std::string>& lines = log.lines();
            // The last twelve lines: with 20 in the log it starts at index 8. The size is compared
            // first because the subtraction is unsigned and would wrap round for a shorter log.
            for (size_t i = lines.size() > 12 ? lines.size() - 12 : 0; i < lines.size(); ++i) recent += "\n  " + lines[i];
            return ::testing::AssertionFailure()
                   << "stuck at step " << step << " " << TutorialStateNames.at(step) << " (pending " << pending << ", "
                   << (shownLock ? "waiting for its release" : "waiting for its condition") << "), popup on top: "
                   << (top ? typeid(*top).name() : "none") << ", the game's last lines:" << recent;
        }
        // The touch comes before the frame, so the game has a frame to take it in before the step
        // is looked at again.
        act();
        frame();
        still += 1.0f / 30;
    }
    logProgress();
    return ::testing::AssertionSuccess();
}

// Makes one touch at most and tells whether it did. Popups come first, as they lie over the battle
// and the hub. Without a touch there is no pause either, so the next frame tries again at once;
// after one, the pause of 0.4 seconds is about twelve frames.
bool TutorialWalk::act()
{
    if (static_cast<float>(clock.seconds()) < _touchQuietUntil) return false;
    bool acted = closeServerNotice() || closeMessage();
    if (!acted) {
        if (flow()->_inGameLayer && game()->_curGameState == GameState_InGame) {
            acted = playBattle();
        } else if (hub()) {
            // A locked step waits for the player, so the current one is released; otherwise the
            // pending one is passed, as it may need a touch before it can start at all.
            acted = releaseHubStep(tutorial()->isLockingState() ? tutorial()->getTutorialState()
                                                                : tutorial()->getNextState());
        }
    }
    // A touch is followed by a short pause, as a player's next touch is.
    if (acted) _touchQuietUntil = static_cast<float>(clock.seconds()) + 0.4f;
    return acted;
}

// A message with an OK button is closed with it once it has shown.
bool TutorialWalk::closeMessage()
{
    auto* message = dynamic_cast<TutorialMessagePopup*>(GamePopupManager::sharedInstance()->topOfStack());
    // These two kinds are also tutorial messages, but they are left to the battle and hub code,
    // which makes the drag or the press they go with.
    if (!message || dynamic_cast<TutorialDragCardMessagePopup*>(message) ||
        dynamic_cast<TutorialBackpackMessagePopup*>(message))
        return false;
    if (!message->getIsEnabled() || !message->getConfirmButton() || !message->getConfirmButton()->isVisible())
        return false;
    tap(message->getConfirmButton());
    return true;
}

// A notice of the server client (a spoiled answer's error) is read and closed.
bool TutorialWalk::closeServerNotice()
{
    // Recognised by its type alone, so any simple notice on top is closed, whatever it says.
    auto* notice = dynamic_cast<SimpleNoticePopup*>(GamePopupManager::sharedInstance()->topOfStack());
    if (!notice || !notice->getIsEnabled() || !notice->getCloseItem() || !notice->getCloseItem()->isVisible())
        return false;
    tap(notice->getCloseItem());
    return true;
}

// Taps the place where the button is drawn and does not call the item, so the touch takes a
// player's way through the game. A null root or no match gives false and no touch.
bool TutorialWalk::tapButtonOn(Node* root, const std::function<bool(MenuItem*)>& match)
{
    MenuItem* item = root ? FlowWorld::findMenuItem(root, match) : nullptr;
    if (!item) return false;
    tapAt(worldCentre(item));
    return true;
}

// ---- battles -----------------------------------------------------------------------------

bool TutorialWalk::playBattle()
{
    InGameLayer* battle = flow()->_inGameLayer;
    if (GameEndLayer* end = battle->getGameEndLayer()) {
        // The end screen: touches show the result and turn the new cards; a
        // first clear's reward notice is closed with its button, and only
        // then does the screen's button lead back to the hub.
        if (auto* notice = dynamic_cast<MZPopup*>(GamePopupManager::sharedInstance()->topOfStack())) {
            MZMenuItem* close = notice->getCloseItem();
            // A notice that is not ready yet is waited for; going on would put a touch on the end
            // screen behind it.
            if (!notice->getIsEnabled() || !close || !close->isVisible()) return false;
            tap(close);
        } else if (end->exitEnabled && end->confirmBattleResultButton) {
            tap(end->confirmBattleResultButton.get());
        } else {
            tapAt(Vec2(160, 300));
        }
        return true;
    }
    // Cards are played only while the loop stands at its send-card step, with the player active,
    // no skill running and no next loop step set. At other moments the call makes no touch and a
    // later frame asks again.
    if (game()->_curLoopState != GameLoopState_SendCard || !game()->isPlayerActive() || battle->isSkillInProgress() ||
        game()->_nextLoopState != 0)
        return false;
    const int step = tutorial()->getTutorialState();
    // Cards are wanted in two cases: the tutorial is locked on a drag step, or it is unlocked with
    // a battle's end pending. In between, the tutorial is busy with something else and the walk
    // keeps its hands off.
    const bool waitingForCards = tutorial()->isLockingState() && isDragStep(step);
    const bool playingOn = !tutorial()->isLockingState() && isBattleWonStep(tutorial()->getNextState());
    if (!waitingForCards && !playingOn) return false;
    // The devil cards have to be showing before one can be dragged, so the first touch goes to the
    // icon; once isShowingDevilCard is set, a later call does the drag.
    if (step == TutorialState_Battle4DevilCardSkill3 && !battle->isShowingDevilCard) {
        if (DevilIconSprite* icon = battle->getDevilIconSprite(0)) tapAt(worldCentre(icon));
        return true;
    }
    return waitingForCards ? playScriptedCards() : playFreeTurn();
}

// Drags one card per call: the first in the hand that the tutorial allows and whose cell is still
// free. Cards already on the board are passed over, so repeated calls fill the cells the step asks
// for.
bool TutorialWalk::playScriptedCards()
{
    InGameLayer* battle = flow()->_inGameLayer;
    const bool devilCards = tutorial()->getTutorialState() == TutorialState_Battle4DevilCardSkill3;
    Array* cards = deck()->getDeckArry(devilCards ? CardBelongTo_DevilCardHand : CardBelongTo_PlayerHand);
    if (!cards) return false;
    for (Ref* object : *cards) {
        auto* card = dynamic_cast<CardObject*>(object);
        if (!card || card->isCardInCardBoard() || !card->getSprite()) continue;
        // The tutorial answers with the slot the card belongs in, counted from 1; anything outside
        // 1 to 3 means not this card.
        const int slot = tutorial()->isAllowToDragCard(card);
            if (slot < 1 || slot > 3) continue;
        // Slots count from 1 and columns from 0, so slot 2 is looked up at column 1 of row 2.
        CardObject* there = deck()->cardAt(slot - 1, 2);
        if (there && !there->isNullCard()) continue;  // the cell holds a card already
        Vec2 from = worldCentre(card->getSprite());
        // A devil card is picked up at its icon, which selectedPos finds, and not at the card's
        // sprite.
        if (devilCards) {
            DevilIconSprite* icon = battle->getDevilIconSprite(card->selectedPos);
            if (!icon) continue;
            from = worldCentre(icon);
        }
        return dragTo(from, slot);
    }
    return false;
}

// Outside the scripted drags any three hand cards go: each tap fills the
// next bottom-row cell and the third sends.
bool TutorialWalk::playFreeTurn()
{
    Array* hand = deck()->getDeckArry(CardBelongTo_PlayerHand);
    if (!hand) return false;
    for (Ref* object : *hand) {
        auto* card = dynamic_cast<CardObject*>(object);
        // A card still on the move is skipped, as its place could change before the touch is over.
        // If no card is idle, the next frame tries again.
        if (!card || card->isCardInCardBoard() || !card->getSprite() || !card->getSprite()->isConsiderAsIdle()) continue;
        tapAt(worldCentre(card->getSprite()));
        return true;
    }
    return false;
}

bool TutorialWalk::dragTo(const Vec2& from, int slot)
{
    InGameLayer* battle = flow()->_inGameLayer;
    // Slot 1 to 3 becomes column 0 to 2 in row 2. The position is given in the bottom layer's
    // space and must be converted, as touches are in world space.
    const Vec2 cell = battle->getInterceptCardSlotPos(Vec2(static_cast<float>(slot - 1), 2));
    const Vec2 to = battle->getBotLayer()->convertToWorldSpace(cell);
    // The finger goes by way of the halfway point with two frames after each part, so the game
    // sees a movement and not a jump. The clock is advanced directly and not through frame(), so
    // no network answer or host call comes in during the drag.
    InputEntry::testTouchDown(from);
    clock.advanceFrames(2);
    InputEntry::testTouchMove((from + to) * 0.5f);
    clock.advanceFrames(2);
    InputEntry::testTouchMove(to);
    clock.advanceFrames(2);
    InputEntry::testTouchUp(to);
    return true;
}

// ---- the hub lessons -----------------------------------------------------------------------

bool TutorialWalk::releaseHubStep(int step)
{
    GameMenuLayer* menu = hub();
    RQPopup* top = GamePopupManager::sharedInstance()->topOfStack();
    PlayerSettingLayer* room = menu->getPlayerSettingLayer();
    WorldMapLayer* map = menu->getWorldMapLayer();
    GameMenu* bar = menu->getMainMenu();
    const bool waiting = tutorial()->isLockingState();
    // A null node gives false, so a button or cell that does not exist yet is simply tried again
    // later.
    auto tapNode = [this](const Node* node) {
        if (!node) return false;
        tapAt(worldCentre(node));
        return true;
    };
    switch (step) {
    // A tap on the newly opened tower, the one the avatar walked to and
    // the only one the frozen map lets through, opens the level detail.
    case TutorialState_GameMenu1StartBattle1:
    case TutorialState_GameMenu2StartBattle3:
    case TutorialState_GameMenu3StartBattle3:
        // With a popup up the touch would not reach the map, and while the avatar walks the step's
        // tower is not yet ready to be tapped.
        if (!waiting || top || !map || map->isAvatarWalking()) return false;
        return tapNode(map->getTowerSpriteByTag(game()->_progressLevel));
    // The level detail's challenge button.
    case TutorialState_GameMenu1StartBattle2:
    case TutorialState_GameMenu2StartBattle4:
    case TutorialState_GameMenu3StartBattle4: {
        auto* detail = dynamic_cast<LevelDetailPopup*>(top);
        // A popup is touched only once it is enabled; until then the walk waits, as with the other
        // popups below.
        if (!waiting || !detail || !detail->getIsEnabled()) return false;
        return tapNode(detail->challengeButton());
    }
    // A friend chosen as partner.
    case TutorialState_GameMenu2StartBattle5:
    case TutorialState_GameMenu3StartBattle5: {
        auto* friends = dynamic_cast<FriendListPopup*>(top);
        if (!waiting || !friends || !friends->getIsEnabled()) return false;
        MZTableView* table = friends->getTable();
        return table && tapNode(table->cellAtIndex(0));
    }
    // The confirm-battle popup's start button.
    case TutorialState_GameMenu2StartBattle6:
    case TutorialState_GameMenu3StartBattle6: {
        auto* confirm = dynamic_cast<ConfirmBattlePopup*>(top);
        if (!waiting || !confirm || !confirm->getIsEnabled()) return false;
        return tapNode(confirm->startButton());
    }
    // The bar's team, map and shop buttons.
    case TutorialState_GameMenu2PlayerSetting1:
    case TutorialState_GameMenu3PlayerSetting1: return waiting && !top && tapNode(bar->getItemTeam());
    case TutorialState_GameMenu2StartBattle2:
    case TutorialState_GameMenu3StartBattle2: return waiting && !top && tapNode(bar->getItemMap());
    case TutorialState_GameMenu4LuckyDraw1: return waiting && !top && tapNode(bar->getItemShop());
    // The card room.
    case TutorialState_GameMenu2PlayerSetting2: return waiting && room && tapNode(room->backpackButton.get());
    case TutorialState_GameMenu3PlayerSetting2: return waiting && room && tapNode(room->heroRoomButton.get());
    case TutorialState_GameMenu2StartBattle1: return waiting && room && tapNode(room->backpackBackMenuItem.get());
    case TutorialState_GameMenu3StartBattle1: return waiting && room && tapNode(room->changeHeroBackButton.get());
    case TutorialState_GameMenu2ShowCard1: {
        // A long press on slot 1 opens its card's detail.
        Node* cell = room ? room->itemDevilCardLayer->getChildByTag(1) : nullptr;
        if (!waiting || !cell) return false;
        InputEntry::testTouchDown(worldCentre(cell));
        // The finger is held for a full second of game time, which is what makes this a long press
        // and not a tap.
        clock.advance(1.0f);
        InputEntry::testTouchUp(worldCentre(cell));
        return true;
    }
    case TutorialState_GameMenu2EquipCard1:
        // Here the step is still pending: it does not start while the card's detail from the
        // lesson before is open, so the walk closes that first. Once the step is locked, the same
        // case taps slot 1.
        if (!waiting && room && room->getItemDetailDesLayer()) {
            tapAt(Vec2(160, 520));  // the detail closes with a touch
            return true;
        }
        return waiting && room && tapNode(room->itemDevilCardLayer->getChildByTag(1));
    case TutorialState_GameMenu2EquipCard3: return waiting && room && tapNode(room->itemDevilCardLayer->getChildByTag(0));
    // The hero's level-up.
    case TutorialState_GameMenu3PlayerSetting3: return waiting && room && tapNode(room->levelUpHeroButton.get());
    case TutorialState_GameMenu3HeroLevelUp:
        // The level-up result waits for a touch before the lesson goes on.
        if (waiting || !room || !room->getLevelUpHeroAnimLayer()) return false;
        tapAt(Vec2(160, 284));
        return true;
    case TutorialState_GameMenu3PlayerSetting4: {
        auto* confirm = dynamic_cast<ConfirmHeroUpgradePopup*>(top);
        if (!waiting || !confirm || !confirm->getIsEnabled()) return false;
        return tapNode(confirm->getConfirmItem());
    }
    // The gem draw.
    case TutorialState_GameMenu4LuckyDraw2: {
        auto* shop = dynamic_cast<ShopPanel*>(top);
        if (!waiting || !shop || !shop->getIsEnabled()) return false;
        return tapNode(shop->getGemDrawButton());
    }
    // A single step covers the whole draw, so the popup on top decides what to do: choose the
    // single draw, play the board, confirm leaving it, or close whatever notice follows. The order
    // of the checks matters, as the last touch takes any popup not named before it.
    case TutorialState_GameMenu4LuckyDraw4: {
        if (auto* draw = dynamic_cast<DrawCardGemPopup*>(top)) {
            return draw->getIsEnabled() && tapNode(draw->getSingleButton());
        }
        if (auto* panel = dynamic_cast<DrawCardPanel*>(top)) return waiting && playGemDraw(panel);
        if (auto* quit = dynamic_cast<ConfirmQuitDrawPopup*>(top))
            return quit->getIsEnabled() && tapNode(quit->getConfirmItem());
        // The notices after the draw close with a touch.
        if (!waiting || !top) return false;
        tapAt(Vec2(160, 284));
        return true;
    }
    // Steps not listed need no touch on the hub; frames alone carry them on.
    default: return false;
    }
}

// The draw board: the deck shown is started, the one free pick taken on the
// first covered card as soon as the board lets it, its detail closed, and
// the draw left.
bool TutorialWalk::playGemDraw(DrawCardPanel* panel)
{
    if (!panel->getIsEnabled()) return false;
    const int status = panel->getCurrentStatus();
    MenuItem* button = nullptr;
    // One button per call, chosen by the board's state. A usual run presses start, then card 0
    // while a pick is left; with none left it falls through to the back item, and once that is
    // hidden, to the quit button. Back is tried before quit so that an open detail is closed
    // first.
    if (status == DrawCardFlowStatus_ShowDeck && panel->getStartButton()->isVisible()) {
        button = panel->getStartButton();
    } else if (status == DrawCardFlowStatus_PickCard && panel->getAvailableDrawCount() > 0) {
        button = panel->getChoiceItem(0);
    } else if (panel->getBackItem()->isVisible()) {
        button = panel->getBackItem();
    } else if (panel->getQuitButton()->isVisible()) {
        button = panel->getQuitButton();
    }
    // No button fits while the board is between two states; false means no touch, and the next
    // frame looks again.
    if (!button) return false;
    tap(button);
    return true;
}
