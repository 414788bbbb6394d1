/*
 * Builds the result screen of an upgrade and passes control on when its opening timeline ends. The
 * factory attaches the reader's animation manager and initialises the layer; scene nodes are then
 * stored in fields by name through one binding table. The card faces are made in code under those
 * nodes, so the layout step has to follow the binding. When the show timeline completes, the
 * effects restart and the card room is asked to set up its board, unless the board has already
 * started.
 */
#include "PlayerSetting/UpgradeAnimLayer.h"

#include <cstring>

#include "Core/GameAssert.h"
#include "Core/GameLayerFlowController.h"
#include "Deck/CardSprite.h"
#include "GameMenu/GameMenuLayer.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "UIBase/SceneMember.h"
#include "effects/ParticleSystem.h"
#include "effects/ProgressTimer.h"
#include "labels/LabelTTF.h"
#include "scenefile/AnimationManager.h"
#include "scenefile/SceneReader.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
constexpr const char* kSource = "Classes/PlayerSetting/UpgradeAnimLayer";
constexpr const char* kShowTimeline = "ResultShowAnim";

#define RESULT_MEMBER(field) SCENE_MEMBER(UpgradeAnimLayer, field)
// Each entry pairs a field with its own name, so renaming a field here also changes the name the
// scene file has to use. The card faces and expBar are absent because code creates them.
const SceneMemberBinding<UpgradeAnimLayer> kMembers[] = {
    RESULT_MEMBER(wallSprite), RESULT_MEMBER(upgradecardbg), RESULT_MEMBER(devilCardSpriteBoard),
    RESULT_MEMBER(elementCardNode1), RESULT_MEMBER(elementCardNode2), RESULT_MEMBER(elementCardNode3),
    RESULT_MEMBER(topDevilCardSpriteNode), RESULT_MEMBER(elementCardEffect1), RESULT_MEMBER(elementCardEffect2),
    RESULT_MEMBER(elementCardEffect3), RESULT_MEMBER(leftMagicianPosSprite), RESULT_MEMBER(rightMagicianPosSprite),
    RESULT_MEMBER(devilSprite), RESULT_MEMBER(levelUpLabel), RESULT_MEMBER(devilNameLabel), RESULT_MEMBER(levelLabel),
    RESULT_MEMBER(MaxLevelLabel), RESULT_MEMBER(HPLabel), RESULT_MEMBER(ATKLabel), RESULT_MEMBER(RECLabel),
    RESULT_MEMBER(addHPLabel), RESULT_MEMBER(addATKLabel), RESULT_MEMBER(addRECLabel), RESULT_MEMBER(costLabel),
    RESULT_MEMBER(curEXPLabel), RESULT_MEMBER(expBarPosSprite), RESULT_MEMBER(nextLevelEXPLabel),
    RESULT_MEMBER(leaveMsg), RESULT_MEMBER(upgradeBonus),
};
#undef RESULT_MEMBER

// A new face under the holder at the point; none without a holder.
CardSprite* faceUnder(Node* holder, const Vec2& at)
{
    if (!holder) return nullptr;
    CardSprite* face = CardSprite::create();
    if (!face) return nullptr;
    face->setPosition(at);
    // The holder keeps the face as its child; the returned pointer owns nothing until a field
    // retains it.
    holder->addChild(face);
    return face;
}

void restart(ParticleSystem* effect)
{
    if (effect) effect->resetSystem();
}
}  // namespace

UpgradeAnimLayer* UpgradeAnimLayer::upgradeAnimLayer(SceneReader* reader)
{
    auto* layer = new UpgradeAnimLayer();
    // On failure adoptReader has already released the layer, so the pointer must not be used
    // again.
    return adoptReader(layer, reader) ? layer : nullptr;
}

bool UpgradeAnimLayer::adoptReader(UpgradeAnimLayer* layer, SceneReader* reader)
{
    // A layer may be built without a reader; it then gets no animation manager here and hears of
    // no timeline's end.
    if (reader) {
        layer->setAnimationManager(reader->getAnimationManager());
        reader->getAnimationManager()->setCompletionListener(layer);
    }
    if (!layer->init()) {
        layer->release();
        return false;
    }
    layer->autorelease();
    return true;
}

UpgradeAnimLayer::UpgradeAnimLayer()
{
    preloadSpriteSheet("card_small.plist");
    preloadSpriteSheet("devil_level_up.plist");
}

UpgradeAnimLayer::~UpgradeAnimLayer() = default;

bool UpgradeAnimLayer::init() { return Layer::init(); }

void UpgradeAnimLayer::initLayout()
{
    // Call once, after the scene members are bound: a holder still missing leaves its face null,
    // and a second call would add another set of faces over the first.
    targetCardSprite = faceUnder(upgradecardbg.get(), Vec2(32.5f, 37.5f));
    elementCardSprite1 = faceUnder(elementCardNode1.get(), Vec2(0, 0));
    elementCardSprite2 = faceUnder(elementCardNode2.get(), Vec2(0, 0));
    elementCardSprite3 = faceUnder(elementCardNode3.get(), Vec2(0, 0));
    topDevilCardSprite = faceUnder(topDevilCardSpriteNode.get(), Vec2(162, 400));
    boardDevilCardSprite = faceUnder(devilCardSpriteBoard.get(), Vec2(50, 110));
}

void UpgradeAnimLayer::completedAnimationSequenceNamed(const char* name)
{
    // Ends of other timelines are ignored, as is a missing name.
    if (!name || std::strcmp(name, kShowTimeline) != 0) return;
    restart(elementCardEffect1.get());
    restart(elementCardEffect2.get());
    restart(elementCardEffect3.get());
    // Only read here, so whoever starts the board has to set it. A replayed show restarts the
    // effects above and stops at this line.
    if (boardStarted) return;
    GameMenuLayer* hub = GameLayerFlowController::sharedManager()->_gameMenuLayer;
    // With no menu layer or no card room the board is simply not started.
    if (PlayerSettingLayer* room = hub ? hub->getPlayerSettingLayer() : nullptr) room->setUpgradeResultBoard();
}

SEL_MenuHandler UpgradeAnimLayer::onResolveMenuItemSelector(Ref*, const char*) { return nullptr; }

SEL_ControlHandler UpgradeAnimLayer::onResolveControlSelector(Ref*, const char*) { return nullptr; }

bool UpgradeAnimLayer::onAssignCCBMemberVariable(Ref*, const char* name, Node* node)
{
    // Only a Refused result raises the assert. The method answers true for every name, including
    // one the table does not hold.
    GAME_ASSERT(bindNamedSceneMember(kMembers, this, name, node) != SceneMemberLookup::Refused, kSource);
    return true;
}
