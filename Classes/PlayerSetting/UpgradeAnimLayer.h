#pragma once
#include "UIBase/AnimLayer.h"
#include "base/RefPtr.h"
#include "scenefile/MemberAssigner.h"
#include "scenefile/SelectorResolver.h"

class CardSprite;
namespace engine {
class LabelTTF;
class ParticleSystem;
class ProgressTimer;
class SceneReader;
class Sprite;
}  // namespace engine

// The full-screen result of an upgrade, read from "UpgradeAnimLayer.ccbi":
// the card, the three cards that went into it and a board of figures. The
// file's show timeline "ResultShowAnim" plays by itself; its end hands over
// to the card room's result board, which plays the EXP steps with the
// step fields below. A member of the wrong kind raises the house assert and
// stays empty; every node the layer keeps is retained until it goes.
class UpgradeAnimLayer : public AnimLayer, public engine::SelectorResolver, public engine::MemberAssigner {
public:
    // Built by the scene file's reader: the reader's animation manager, with
    // the layer as its listener. Null when initialisation fails.
    static UpgradeAnimLayer* upgradeAnimLayer(engine::SceneReader* reader);
    UpgradeAnimLayer();
    ~UpgradeAnimLayer() override;
    bool init() override;

    // The five card faces, each under its holder when the scene has it.
    void initLayout();
    // "ResultShowAnim" has ended: the element effects start again and, the
    // first time, the card room's board takes over.
    void completedAnimationSequenceNamed(const char* name) override;

    engine::SEL_MenuHandler onResolveMenuItemSelector(engine::Ref* target, const char* name) override;
    engine::SEL_ControlHandler onResolveControlSelector(engine::Ref* target, const char* name) override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) override;

    // ---- scene members
    engine::RefPtr<engine::Sprite> wallSprite;
    engine::RefPtr<CardSprite> targetCardSprite;
    engine::RefPtr<CardSprite> elementCardSprite1, elementCardSprite2, elementCardSprite3;
    engine::RefPtr<CardSprite> topDevilCardSprite;  // the evolution's new card only
    engine::RefPtr<CardSprite> boardDevilCardSprite;
    engine::RefPtr<engine::Sprite> upgradecardbg, devilCardSpriteBoard;
    engine::RefPtr<engine::Node> elementCardNode1, elementCardNode2, elementCardNode3, topDevilCardSpriteNode;
    engine::RefPtr<engine::ParticleSystem> elementCardEffect1, elementCardEffect2, elementCardEffect3;
    engine::RefPtr<engine::Sprite> leftMagicianPosSprite, rightMagicianPosSprite, devilSprite, levelUpLabel;
    engine::RefPtr<engine::LabelTTF> devilNameLabel, levelLabel, MaxLevelLabel, HPLabel, ATKLabel, RECLabel;
    engine::RefPtr<engine::LabelTTF> addHPLabel, addATKLabel, addRECLabel, costLabel, curEXPLabel;
    engine::RefPtr<engine::Sprite> expBarPosSprite;
    engine::RefPtr<engine::LabelTTF> nextLevelEXPLabel, leaveMsg;
    engine::RefPtr<engine::Sprite> upgradeBonus;
    engine::RefPtr<engine::ProgressTimer> expBar;  // made by the card room over expBarPosSprite's place

    // ---- the step being played
    int shownLevel = 0;
    int shownMaxLevel = 0;
    int stepStartEXP = 0;
    int stepEndEXP = 0;
    int levelStartEXP = 0;  // the EXP at which the shown level begins
    int levelEndEXP = 0;    // and ends
    bool boardStarted = false;  // a replayed show does not start the board twice
    bool expCounting = false;   // a step plays: the count-up runs, the next step is a level-up

protected:
    // Gives a new layer the reader's animation manager with the layer as its
    // listener and initialises it: true with the layer auto-released, false
    // with it freed.
    static bool adoptReader(UpgradeAnimLayer* layer, engine::SceneReader* reader);
};
