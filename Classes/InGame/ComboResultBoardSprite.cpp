/*
 * Binds the board's two pictures from the scene file and changes their frames by number. A setter
 * whose picture is not bound leaves the screen as it is.
 */
#include "InGame/ComboResultBoardSprite.h"

#include <cstdio>
#include <cstring>

#include "Core/GameAssert.h"
#include "UIBase/SceneMember.h"
#include "sprites/Sprite.h"

using namespace engine;

ComboResultBoardSprite* ComboResultBoardSprite::comboResultBoardSprite(SceneReader* reader)
{
    return createWithReader<ComboResultBoardSprite>(reader);
}

ComboResultBoardSprite::ComboResultBoardSprite() { preloadSpriteSheet("battle.plist"); }

bool ComboResultBoardSprite::onAssignCCBMemberVariable(Ref*, const char* memberName, Node* node)
{
    if (!memberName) return true;
    // Stays true for names not listed here, so the assert concerns only a failed binding of the
    // two known members.
    bool bound = true;
    if (std::strcmp(memberName, "comboBgSprite") == 0) bound = bindSceneMember(comboBgSprite, node);
    else if (std::strcmp(memberName, "comboNameSprite") == 0) bound = bindSceneMember(comboNameSprite, node);
    GAME_ASSERT(bound, "Classes/InGame/ComboResultBoardSprite");
    return true;
}

void ComboResultBoardSprite::setComboNameSprite(int hand)
{
    // Stored even when there is no name picture to change.
    pokerHand = hand;
    char frame[48];
    // Two digits with a leading zero: hand 3 gives "battle_inGameComboText03.png".
    std::snprintf(frame, sizeof(frame), "battle_inGameComboText%02d.png", hand);
    if (comboNameSprite) comboNameSprite->setDisplayFrameWithName(frame);
}

void ComboResultBoardSprite::setComboBgSprite(int attribute)
{
    char frame[48];
    std::snprintf(frame, sizeof(frame), "battle_inGameComboBg%02d.png", attribute);
    if (comboBgSprite) comboBgSprite->setDisplayFrameWithName(frame);
}
