/*
 * Builds the overlay from two sources: init creates the card picture in code through loadLayout,
 * while the three labels arrive by name through onAssignCCBMemberVariable.
 */
#include "InGame/UseSkillLayer.h"

#include <cstring>

#include "Core/GameAssert.h"
#include "Deck/CardSprite.h"
#include "UIBase/SceneMember.h"
#include "labels/LabelTTF.h"
#include "scene/Director.h"

using namespace engine;

namespace {
constexpr const char* kSource = "Classes/InGame/UseSkillLayer";
}  // namespace

UseSkillLayer* UseSkillLayer::create()
{
    auto* layer = new UseSkillLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

UseSkillLayer::UseSkillLayer() { preloadSpriteSheet("battle.plist"); }

UseSkillLayer::~UseSkillLayer()
{
    // Done in the body because skillCardSprite still holds the card here; the members let go of
    // their objects only after it.
    if (skillCardSprite) skillCardSprite->setAnimationManager(nullptr);
}

bool UseSkillLayer::init()
{
    if (!Layer::init()) return false;
    loadLayout();
    return true;
}

// Each call creates and adds another card while the member keeps just the newest. init already
// makes the one call an overlay needs.
void UseSkillLayer::loadLayout()
{
    setContentSize(Director::getInstance()->getWinSize());
    skillCardSprite = CardSprite::create();
    // init still succeeds without a card, so code that uses skillCardSprite has to allow for null.
    if (!skillCardSprite) return;
    skillCardSprite->setAnchorPoint(Vec2(0, 0));
    // Exactly where the layout puts it: a card sprite's own setter stands it a point low.
    skillCardSprite->Node::setPosition(Vec2(50, 400));
    skillCardSprite->setScale(1.0f);
    addChild(skillCardSprite.get(), 1);
}

bool UseSkillLayer::onAssignCCBMemberVariable(Ref*, const char* memberName, Node* node)
{
    if (!memberName) return true;
    bool bound = true;
    if (std::strcmp(memberName, "skillNameLabel") == 0) bound = bindSceneMember(skillNameLabel, node);
    else if (std::strcmp(memberName, "skillDesLabel") == 0) bound = bindSceneMember(skillDesLabel, node);
    else if (std::strcmp(memberName, "skillCDLabel") == 0) bound = bindSceneMember(skillCDLabel, node);
    GAME_ASSERT(bound, kSource);
    return true;
}
