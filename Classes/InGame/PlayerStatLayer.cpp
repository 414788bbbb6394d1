/*
 * Creates the panel and fills its four members by name as a scene file is read, checking the kind
 * of each node on the way.
 */
#include "InGame/PlayerStatLayer.h"

#include <cstring>

#include "Core/GameAssert.h"
#include "UIBase/SceneMember.h"
#include "labels/LabelBMFont.h"
#include "scene/Layer.h"

using namespace engine;

namespace {
constexpr const char* kSource = "Classes/InGame/PlayerStatLayer";
}  // namespace

PlayerStatLayer* PlayerStatLayer::create()
{
    auto* layer = new PlayerStatLayer();
    // A layer that fails is deleted directly, as it has not yet been given to the autorelease
    // pool.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool PlayerStatLayer::init() { return Layer::init(); }

bool PlayerStatLayer::onAssignCCBMemberVariable(Ref*, const char* memberName, Node* node)
{
    if (!memberName) return true;
    // Starts as true so that an unknown name passes the assertion; only a known name whose node
    // does not bind fails it.
    bool bound = true;
    if (std::strcmp(memberName, "devilCardSpriteLayer") == 0) bound = bindSceneMember(devilCardSpriteLayer, node);
    else if (std::strcmp(memberName, "devilCardCDLabelLayer") == 0) bound = bindSceneMember(devilCardCDLabelLayer, node);
    else if (std::strcmp(memberName, "pokerHandDmgLabelLayer") == 0) bound = bindSceneMember(pokerHandDmgLabelLayer, node);
    else if (std::strcmp(memberName, "comboDmgLabel") == 0) bound = bindSceneMember(comboDmgLabel, node);
    GAME_ASSERT(bound, kSource);
    return true;
}
