/*
 * Introduces up to three devil cards one after another, then gives control back to the battle. The
 * scene reader creates the layer and binds its numbered nodes, setDevilSprite fills the slots, and
 * devilCount decides where the chain stops. Each completion callback starts the next sequence, so
 * the chain moves on only while this layer is the listener of its animation manager. A completion
 * the chain doesn't know goes to handOver, where a flag limits the call into the battle layer to
 * one.
 */
#include "InGame/DevilShowLayer.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Battle/Skill.h"
#include "Battle/SkillManager.h"
#include "Core/GameAssert.h"
#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "Core/SoundManager.h"
#include "Core/Utilities.h"
#include "InGame/InGameLayer.h"
#include "UIBase/SceneMember.h"
#include "base/Log.h"
#include "labels/LabelTTF.h"
#include "scenefile/SceneReader.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
constexpr const char* kSource = "Classes/InGame/DevilShowLayer";

const char* backgroundFrameOf(AttributeType attribute)
{
    switch (attribute) {
    case AttributeType_Thunder: return "battle_devil_skill_bg_yellow.png";
    case AttributeType_Wood: return "battle_devil_skill_bg_green.png";
    case AttributeType_Fire: return "battle_devil_skill_bg_red.png";
    case AttributeType_Water: return "battle_devil_skill_bg_blue.png";
    default: return nullptr;
    }
}

// The member's slot (0..2) when the name is the prefix followed by 1..3, else -1.
int slotOf(const char* name, const char* prefix)
{
    const size_t length = std::strlen(prefix);
    if (std::strncmp(name, prefix, length) != 0) return -1;
    const char digit = name[length];
    // "devilBg2" gives slot 1, while "devilBg12" is refused because of its extra character. If the
    // name ends right after the prefix, digit is the terminator and the first test stops before
    // the next character is read.
    if (digit < '1' || digit > '3' || name[length + 1] != '\0') return -1;
    return digit - '1';
}
}  // namespace

DevilShowLayer* DevilShowLayer::devilShowLayer(SceneReader* reader)
{
    auto* layer = new DevilShowLayer();
    if (reader) {
        layer->setAnimationManager(reader->getAnimationManager());
        if (reader->getAnimationManager()) reader->getAnimationManager()->setCompletionListener(layer);
    }
    // The listener is already registered here, so a failed init relies on the destructor to
    // withdraw it.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

DevilShowLayer::DevilShowLayer() { preloadSpriteSheet("battle.plist"); }

DevilShowLayer::~DevilShowLayer()
{
    // Only this layer's own registration is cleared; a listener set by someone else in the
    // meantime stays.
    if (AnimationManager* manager = getAnimationManager())
        if (manager->getCompletionListener() == this) manager->setCompletionListener(nullptr);
}

bool DevilShowLayer::init() { return Layer::init(); }

bool DevilShowLayer::onAssignCCBMemberVariable(Ref*, const char* memberName, Node* node)
{
    if (!memberName) return true;
    int slot = -1;
    bool bound = true;
    if ((slot = slotOf(memberName, "devilBg")) >= 0) bound = bindSceneMember(devilBg[slot], node);
    else if ((slot = slotOf(memberName, "devilSprite")) >= 0) bound = bindSceneMember(devilSprite[slot], node);
    else if ((slot = slotOf(memberName, "devilQuoteLabel")) >= 0) bound = bindSceneMember(devilQuoteLabel[slot], node);
    // A name that matches no prefix leaves bound at true, so only a refused binding trips the
    // assert.
    GAME_ASSERT(bound, kSource);
    return true;
}

void DevilShowLayer::setDevilSprite(int slot, int devilId)
{
    if (slot < 0 || slot >= kSlotCount) return;
    GameManager* game = GameManager::sharedManager();
    // Another attribute has no frame, and the slot then keeps the background it already shows.
    if (const char* frame = backgroundFrameOf(game->getAttributeTypeFromDevilID(devilId)))
        if (devilBg[slot]) devilBg[slot]->setDisplayFrameWithName(frame);
    if (devilQuoteLabel[slot]) {
        Skill* skill = SkillManager::getSkill(SkillType_DevilCardAttackSkill, game->getSkillIDFromDevilID(devilId));
        // Without a skill the label is emptied, so a slot filled earlier doesn't keep the old
        // name.
        devilQuoteLabel[slot]->setString(skill ? skill->getSkillDisplayName() : "");
    }
    char picture[32];
    // Id 7 gives "devilDetailCard0007.png".
    std::snprintf(picture, sizeof(picture), "devilDetailCard%04d.png", devilId);
    setSpritePicture(devilSprite[slot].get(), downloadedCopyOrName(picture));
}

void DevilShowLayer::runAnimations(const char* name, float delay)
{
    if (!name) return;
    if (!std::strstr(name, "End")) SoundManager::sharedManager()->playsfx(SE_Ulti_New);
    AnimLayer::runAnimations(name, delay);
}

void DevilShowLayer::completedAnimationSequenceNamed(const char* name)
{
    const std::string done = name ? name : "";
    // With devilCount 2 the order is Devil1, Devil2, Devil2End, then handOver. devilCount is read
    // at each completion, so it must be set before Devil1 ends.
    if (done == "Devil1") runAnimations(devilCount >= 2 ? "Devil2" : "Devil1End", kChainDelay);
    else if (done == "Devil2") runAnimations(devilCount >= 3 ? "Devil3" : "Devil2End", kChainDelay);
    else if (done == "Devil3") runAnimations("Devil3End", kChainDelay);
    else handOver();
}

// A stray completion (a second end, a timeline of the file's own) must not
// cast the devil cards' skills twice.
void DevilShowLayer::handOver()
{
    if (_handedOver) return;
    // Raised before the call, so a completion that arrives during the skill check is already
    // ignored.
    _handedOver = true;
    if (InGameLayer* battle = GameLayerFlowController::sharedManager()->_inGameLayer) battle->checkDevilCardForSkill();
}
