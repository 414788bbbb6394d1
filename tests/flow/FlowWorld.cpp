/*
 * Brings the game's singletons to a known state, launches the real application over a temporary
 * folder and takes both down after the test. SetUp, relaunch and TearDown share one reset; launch
 * then sets the paths, the records, the stage and the request sender before the application
 * starts. After that a test drives the game with taps and frames and reads back the noted request
 * keys, the popup stack and the audio events.
 */
#include "FlowWorld.h"

#include <cstdlib>
#include <filesystem>

#include "Core/GameApplication.h"
#include "Core/SoundManager.h"
#include "Deck/DeckManager.h"
#include "GamePopupManager.h"
#include "Platform/FacebookManager.h"
#include "Tools/ServerManager.h"
#include "Tutorial/TutorialManager.h"
#include "audio/AudioEngine.h"
#include "base/AutoreleasePool.h"
#include "base/MessageBox.h"
#include "input/InputEntry.h"
#include "input/TouchDispatcher.h"
#include "labels/LabelTTF.h"
#include "menus/MenuItem.h"
#include "network/HttpRequest.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "sprites/SpriteFrameCache.h"
#include "textures/TextureCache.h"

using namespace engine;

namespace {
// The singletons outlive a test, so what one test leaves in them would reach the next. The sprite
// frames and textures are dropped only after the director and the autorelease pool have been
// cleared.
void resetWorld()
{
    GamePopupManager::purgeSharedInstance();
    ServerManager::purgeSharedManager();
    GameLayerFlowController::sharedManager()->reset();
    TutorialManager::sharedManager()->reset();
    InputEntry::reset();
    TouchDispatcher::getInstance()->removeAllDelegates();
    TouchDispatcher::getInstance()->setDispatchEvents(true);
    Director::getInstance()->reset();
    AutoreleasePool::getInstance()->clear();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
    AudioEngine::end();
    MessageBox::clear();
}
}  // namespace

void FlowWorld::SetUp()
{
    resetWorld();
    // mkdtemp writes the final name over the X's, so this has to be a writable array. If it fails,
    // _folder stays empty and TearDown removes nothing.
    char pattern[] = "/tmp/gildmarch-flow-XXXXXX";
    if (mkdtemp(pattern)) _folder = pattern;
    launch();
}

// The folder stays, and with it the saved records. The noted requests stay too, so sent() goes on
// counting across a relaunch.
void FlowWorld::relaunch()
{
    resetWorld();
    startOnNoScreen();
    launch();
}

void FlowWorld::startOnNoScreen()
{
    game()->_curGameState = GameState_None;
    game()->_nextGameState = GameState_None;
    game()->resetGame();
    DeckManager::sharedManager()->cleanDeck();
}

void FlowWorld::launch()
{
    FileUtils* files = FileUtils::getInstance();
    files->restoreDefaults();
    files->setResourceRoot(GILDMARCH_ASSETS_DIR);
    files->setWritablePath(_folder + "/");
    UserDefault::resetForTests(_folder + "/UserDefault.xml");
    Director::getInstance()->resetToStage(frameSize(), {320, 568});
    // Set before the launch so that requests sent during it are noted as well. The lambda holds
    // this fixture, which is why TearDown has to purge the manager.
    ServerManager::sharedManager()->setRequestSender(
        [this](HttpRequest* request) { _requests.push_back(request->getTag()); });
    GameApplication launch;
    ASSERT_TRUE(launch.applicationDidFinishLaunching());
    game()->setCurLoginType("");
    frames(1);
}

void FlowWorld::TearDown()
{
    resetWorld();
    FileUtils::getInstance()->restoreDefaults();
    if (!_folder.empty()) std::filesystem::remove_all(_folder);
}

Scene* FlowWorld::runningScene() const { return Director::getInstance()->getRunningScene(); }

void FlowWorld::tap(Node* node)
{
    ASSERT_NE(node, nullptr);
    Node* parent = node->getParent();
    // A node's position is in its parent's space; without a parent it is taken as a window point
    // as it stands.
    tapAt(parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition());
}

void FlowWorld::tapAt(const Vec2& point)
{
    InputEntry::testTap(point);
    frames(1);
}

int FlowWorld::sent(const std::string& actionKey) const
{
    int count = 0;
    for (const std::string& key : _requests) count += key == actionKey;
    return count;
}

void FlowWorld::answerAll()
{
    // One loading end for each request not yet answered: with 3 sent and 1 answered it runs twice,
    // and a second call straight after does nothing. The completions are left to the test.
    for (; _answered < static_cast<int>(_requests.size()); ++_answered) {
        GamePopupManager::sharedInstance()->networkLoadingEnd();
    }
}

RQPopup* FlowWorld::topPopup() const { return GamePopupManager::sharedInstance()->topOfStack(); }

int FlowWorld::effectsPlayed(const std::string& file) const
{
    int count = 0;
    for (const AudioEvent& event : AudioEngine::getInstance()->events()) {
        // Matches the end of the path. The size check comes first because the subtraction would
        // wrap round on a path shorter than the name.
        const bool named = event.path.size() >= file.size() &&
                           event.path.compare(event.path.size() - file.size(), file.size(), file) == 0;
        count += event.call == "playEffect" && event.played && named;
    }
    return count;
}

// Depth first, the node itself before its children, so a matching parent wins over a match inside
// it.
MenuItem* FlowWorld::findMenuItem(Node* node, const std::function<bool(MenuItem*)>& match)
{
    if (auto* item = dynamic_cast<MenuItem*>(node); item && match(item)) return item;
    for (Node* child : node->getChildren()) {
        if (MenuItem* found = findMenuItem(child, match)) return found;
    }
    return nullptr;
}

bool FlowWorld::captionReads(MenuItem* item, const std::string& text)
{
    for (Node* child : item->getChildren()) {
        if (auto* label = dynamic_cast<LabelTTF*>(child); label && label->getString() == text) return true;
    }
    return false;
}

void FlowWorld::registerPlayer(int playerId, int checkpoint)
{
    game()->getPlayerData()->playerId = playerId;
    game()->getGameData()->tutorialStartState = checkpoint;
}
