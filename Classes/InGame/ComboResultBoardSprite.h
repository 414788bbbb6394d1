#pragma once
#include "UIBase/AnimSprite.h"
#include "base/RefPtr.h"
#include "scenefile/MemberAssigner.h"
#include "scenefile/SelectorResolver.h"

// One of the six boards (tags 0 to 5) that stack up during a poker-hand
// check, one per line that scored a hand, showing the hand's name.
class ComboResultBoardSprite : public AnimSprite, public engine::SelectorResolver, public engine::MemberAssigner {
public:
    // Built by a scene file's reader, with the reader's animation manager.
    static ComboResultBoardSprite* comboResultBoardSprite(engine::SceneReader* reader);
    ComboResultBoardSprite();

    engine::SEL_MenuHandler onResolveMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }
    engine::SEL_ControlHandler onResolveControlSelector(engine::Ref*, const char*) override { return nullptr; }
    bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberName, engine::Node* node) override;

    // "battle_inGameComboText%02d.png" of the hand (1 to 5) on the name picture.
    void setComboNameSprite(int hand);
    // "battle_inGameComboBg%02d.png" of the attribute on the background.
    void setComboBgSprite(int attribute);

    static constexpr int kNoLine = 6;

    engine::RefPtr<engine::Sprite> comboBgSprite;
    engine::RefPtr<engine::Sprite> comboNameSprite;
    int pokerHand = 0;
    int checkLine = kNoLine;
    int boardRank = 0;
};
