/*
 * Connects a scene file's "devilSprite" and "devilAttackSkillLabel" nodes to the two members of
 * the same names, and does nothing more.
 */
#include "InGame/DevilCardBarSprite.h"

#include <cstring>

#include "Core/GameAssert.h"
#include "UIBase/SceneMember.h"
#include "labels/LabelBMFont.h"
#include "sprites/Sprite.h"

using namespace engine;

DevilCardBarSprite* DevilCardBarSprite::devilCardBarSprite(SceneReader* reader)
{
    return createWithReader<DevilCardBarSprite>(reader);
}

bool DevilCardBarSprite::onAssignCCBMemberVariable(Ref*, const char* memberName, Node* node)
{
    if (!memberName) return true;
    // Other names leave this true and pass; a listed member that does not bind trips the assert.
    bool bound = true;
    if (std::strcmp(memberName, "devilSprite") == 0) bound = bindSceneMember(devilSprite, node);
    else if (std::strcmp(memberName, "devilAttackSkillLabel") == 0) bound = bindSceneMember(devilAttackSkillLabel, node);
    GAME_ASSERT(bound, "Classes/InGame/DevilCardBarSprite");
    return true;
}
