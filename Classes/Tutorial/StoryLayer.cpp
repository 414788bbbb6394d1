/*
 * Plays the opening story and leads from it into the first battle. After a short delay one
 * timeline runs; its end unlocks the tutorial state, prepares the level key and sends the start
 * request. The layer itself listens for the animation's end, the server's answer and the closing
 * of the notice. Success switches the game state, while failure shows a notice whose hiding sends
 * the request again, so the cycle can repeat until a battle starts.
 */
#include "Tutorial/StoryLayer.h"

#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "Core/LanguageManager.h"
#include "GamePopupManager.h"
#include "Tools/ServerManager.h"
#include "UIElement/MZNoticePopup.h"
#include "Tutorial/TutorialManager.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "scenefile/SceneReader.h"

namespace {
constexpr int kRetryPopupZ = 2;
}

StoryLayer* StoryLayer::storyLayer(engine::SceneReader* reader)
{
    auto* layer = new StoryLayer();
    if (reader) {
        layer->setAnimationManager(reader->getAnimationManager());
        reader->getAnimationManager()->setCompletionListener(layer);
    }
    // The layer came from new and holds one reference, so a failed init must release it here; on
    // success autorelease hands that reference to the pool.
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

StoryLayer::StoryLayer()
{
    preloadSpriteSheet("opening01.plist");
    preloadSpriteSheet("opening02.plist");
}

StoryLayer::~StoryLayer() { GameLayerFlowController::forgetLayer(this); }

bool StoryLayer::init() { return engine::Layer::init(); }

void StoryLayer::layerDidShown()
{
    runAction(engine::Sequence::create(engine::DelayTime::create(kStoryDelay),
                                       engine::CallFunc::create([this] { playStory(); })));
}

void StoryLayer::playStory()
{
    // A layer built without a reader was given no animation manager, and then no timeline is
    // started.
    if (engine::AnimationManager* manager = getAnimationManager()) {
        manager->setCompletionListener(this);
        manager->runTimeline(kStoryTimeline);
    }
}

void StoryLayer::completedAnimationSequenceNamed(const char* name)
{
    engine::log("StoryLayer complete %s", name ? name : "");
    // The null test comes first because a std::string cannot be built from null. Ends of other
    // timelines are ignored, so the battle is requested for the story alone.
    if (!name || std::string(name) != kStoryTimeline) return;
    TutorialManager::sharedManager()->unlockState();
    GameManager* game = GameManager::sharedManager();
    game->_isDungeonGame = false;
    // The key must be set before sendStartBattle, which reads it back. A retry skips this method
    // and reuses the key.
    game->setLevelKey();
    sendStartBattle();
}

void StoryLayer::sendStartBattle()
{
    ServerManager* server = ServerManager::sharedManager();
    // Registered on each send, so the answer to a retry is heard as well.
    server->setGeneralHelperEventHandler(this);
    server->inGame_startSinglePlayBattle(GameManager::sharedManager()->getLevelKey().c_str());
}

void StoryLayer::singleBattleRequestCompleted(bool ok)
{
    if (ok) {
        GameLayerFlowController::sharedManager()->switchState(GameState_InGame);
        return;
    }
    engine::log("StoryLayer: the first battle did not start; offering a retry");
    MZNoticePopup* retry = MZNoticePopup::create();
    LanguageManager* texts = LanguageManager::sharedManager();
    retry->setTitle(texts->getLocalizedStringByKey(MessageKey_ReConnectTitle)->getCString());
    retry->setBody(texts->getLocalizedStringByKey(MessageKey_ReConnectBody)->getCString());
    GamePopupManager::sharedInstance()->showPopup(retry, nullptr, this, kRetryPopupZ, this);
}

void StoryLayer::popupFinishHide(RQPopup*) { sendStartBattle(); }

bool StoryLayer::touchBegan(engine::Touch*) { return true; }
void StoryLayer::touchMoved(engine::Touch*) {}
void StoryLayer::touchEnded(engine::Touch*) {}

engine::SEL_MenuHandler StoryLayer::onResolveMenuItemSelector(engine::Ref*, const char*) { return nullptr; }

engine::SEL_ControlHandler StoryLayer::onResolveControlSelector(engine::Ref*, const char*) { return nullptr; }

bool StoryLayer::onAssignCCBMemberVariable(engine::Ref*, const char*, engine::Node*) { return true; }
