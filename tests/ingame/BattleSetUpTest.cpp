// Setting the battle screen up: the scene file's bindings, the scenery by
// world or dungeon, the HP bars, icons, boards and buttons.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "BattleScreenWorld.h"
#include "Core/GameLayerFlowController.h"
#include "InGame/ComboResultBoardSprite.h"
#include "InGame/DevilAvatarSprite.h"
#include "InGame/DevilIconSprite.h"
#include "InGame/PlayerAvatarSprite.h"
#include "Tutorial/TutorialManager.h"
#include "base/Log.h"
#include "base/MessageBox.h"
#include "effects/ProgressTimer.h"
#include "labels/LabelBMFont.h"
#include "labels/LabelTTF.h"
#include "menus/MenuItem.h"
#include "scene/Layer.h"
#include "sprites/Sprite.h"
#include "textures/Texture2D.h"
#include "textures/TextureCache.h"

namespace {

using BattleSetUpTest = BattleScreenWorld;
using engine::Node;

// Checks the battle layer at two depths: some tests only read the scene file and look at what was
// bound, others start a whole battle and look at what set-up made of it. Level, dungeon flag,
// level key and tutorial checkpoint live in the shared game manager and are read during set-up, so
// a test changes them before it starts the battle. Tests with several cases leave the battle
// between them for the same reason. The table pairs a member's name with a function that fetches
// it, so one loop can check the bindings and name the one that failed.
struct Member {
    const char* name;
    Node* (*of)(InGameLayer*);
};
// The field's name becomes the text for the failure message. The lambda captures nothing, so it
// converts to a plain function pointer, and its return type makes the compiler refuse a field that
// is not a node.
#define MEMBER(field) {#field, [](InGameLayer* layer) -> Node* { return layer->field.get(); }}
// Order has no meaning here, but a member left out of the table is not checked, so a newly bound
// member needs a line of its own.
const Member kSceneMembers[] = {
    MEMBER(cardSlotSpriteLayer), MEMBER(topLayer), MEMBER(topMenuLayer), MEMBER(topBgLayer), MEMBER(topBg1),
    MEMBER(topBg2), MEMBER(topBg3), MEMBER(topRoadLayer), MEMBER(topFgLayer), MEMBER(botLayer),
    MEMBER(magicCircleContainer), MEMBER(alertShineEffectNode), MEMBER(tipsShineEffectNode), MEMBER(playerGoldLabel),
    MEMBER(playerRewardLabel), MEMBER(HPBarLayer), MEMBER(playerHandBoardLayer), MEMBER(playerTowerLayer),
    MEMBER(devilTowerLayer), MEMBER(middleBoardLayer), MEMBER(curComboLabel), MEMBER(VSBg), MEMBER(skillNameBg),
    MEMBER(devilSkillNameLabel), MEMBER(stateIconNode), MEMBER(devilCntLabel), MEMBER(cardLockLayer),
    MEMBER(playerHPBar), MEMBER(playerHPBarBg), MEMBER(devilHPBar), MEMBER(devilHPBarBg), MEMBER(devilTypeBar),
    MEMBER(playerAvatarSpriteNode), MEMBER(devilAvatarSpriteNode), MEMBER(playerDmgLabel), MEMBER(devilDmgLabel),
    MEMBER(magicCircleSprite1), MEMBER(magicCircleSprite2), MEMBER(playerHPLabel), MEMBER(devilHPLabel),
    MEMBER(heroCardSkillButton), MEMBER(comboResultBoardLayer), MEMBER(playerResultBoardLayer),
    MEMBER(devilBoardLayer), MEMBER(devilIconBoardLayer), MEMBER(autoSendCardButton), MEMBER(finalComboLabel),
    MEMBER(finalComboPercentLabel), MEMBER(finalComboSprite), MEMBER(playerStatButtonBack),
    MEMBER(playerAvatarSprite), MEMBER(devilAvatarSprite),
};
#undef MEMBER

// The texture's key in the cache ends with the picture name.
bool shows(engine::Sprite* sprite, const std::string& picture)
{
    // A missing sprite or texture gives false. That guard matters because a picture the cache does
    // not know may come back as null, and two nulls would otherwise count as a match.
    engine::Texture2D* texture = sprite ? sprite->getTexture() : nullptr;
    return texture && texture == engine::TextureCache::getInstance()->textureForKey(picture);
}

TEST_F(BattleSetUpTest, TheSceneFileBindsEveryMemberWithItsKindAndTags)
{
    // Only the scene file is read; no battle runs, so the values below are those of the file and
    // of the layer's loaded notice.
    battle = readBattleLayer(scene);
    ASSERT_NE(battle, nullptr);
    for (const Member& member : kSceneMembers) EXPECT_NE(member.of(battle), nullptr) << member.name;
    EXPECT_TRUE(asserts().empty());
    for (int tag = 1; tag <= 9; ++tag) {
        // The cast gives null both for a missing child and for one of another class, so this
        // single check covers the tag and the kind.
        auto* slot = dynamic_cast<AnimSprite*>(battle->cardSlotSpriteLayer->getChildByTag(tag));
        ASSERT_NE(slot, nullptr) << tag;
        EXPECT_TRUE(slot->getAnimationManager()->hasTimeline("Charge")) << tag;
        EXPECT_NE(slot->getChildByTag(0), nullptr) << tag;
    }
    // Six tags run in parallel over the devil icons, the combo boards and the card locks. Code
    // that finds one by its tag relies on the scene file numbering them from 0 without gaps.
    for (int tag = 0; tag < 6; ++tag) {
        EXPECT_NE(battle->getDevilIconSprite(tag), nullptr) << tag;
        EXPECT_NE(dynamic_cast<ComboResultBoardSprite*>(battle->comboResultBoardLayer->getChildByTag(tag)), nullptr);
        EXPECT_NE(battle->cardLockLayer->getChildByTag(tag), nullptr) << tag;
    }
    for (int tag = 0; tag < 3; ++tag) {
        EXPECT_NE(battle->topRoadLayer->getChildByTag(tag), nullptr);
        EXPECT_NE(battle->topFgLayer->getChildByTag(tag), nullptr);
    }
    // Neighbouring pieces lie a fixed distance apart, 320 for the road and 440 for the foreground,
    // so the two rows do not share one step width.
    EXPECT_FLOAT_EQ(battle->topRoadLayer->getChildByTag(1)->getPositionX() - battle->topRoadLayer->getChildByTag(0)->getPositionX(), 320);
    EXPECT_FLOAT_EQ(battle->topFgLayer->getChildByTag(1)->getPositionX() - battle->topFgLayer->getChildByTag(0)->getPositionX(), 440);
    EXPECT_EQ(battle->middleBoardLayer->getPosition(), engine::Vec2());
    EXPECT_EQ(battle->cardSlotSpriteLayer->getPosition(), engine::Vec2());
    // The loaded notice: the devil stays unseen until the first devil comes.
    EXPECT_EQ(battle->devilAvatarSprite->getOpacity(), 0);
}

TEST_F(BattleSetUpTest, AMemberOfTheWrongKindStaysEmptyAndRaisesTheAssertBox)
{
    battle = readBattleLayer(scene);
    ASSERT_NE(battle, nullptr);
    // Empties the list first, so the count of two below belongs to the two wrong assignments
    // alone.
    engine::MessageBox::clear();
    // The answer is true although the kind is wrong: it says that the name was handled, not that
    // the member was filled. The member was bound by the scene file a moment ago, so the null
    // below shows that a wrong kind clears it.
    EXPECT_TRUE(battle->onAssignCCBMemberVariable(battle, "topLayer", engine::Sprite::create()));
    EXPECT_EQ(battle->topLayer, nullptr);
    EXPECT_TRUE(battle->onAssignCCBMemberVariable(battle, "playerHPLabel", engine::LabelTTF::create("1", "Arial", 10)));
    EXPECT_EQ(battle->playerHPLabel, nullptr);
    ASSERT_EQ(asserts().size(), 2u);
    EXPECT_EQ(asserts()[0], "Classes/InGame/InGameLayer function:onAssignCCBMemberVariable");
    // A name the layer does not know is taken and ignored.
    EXPECT_TRUE(battle->onAssignCCBMemberVariable(battle, "somethingElse", engine::Sprite::create()));
    // Still the two boxes from before: an unknown name is no error, while a known name with a
    // wrong kind is.
    EXPECT_EQ(asserts().size(), 2u);
}

TEST_F(BattleSetUpTest, FiveSelectorsResolveAndNothingElse)
{
    battle = readBattleLayer(scene);
    ASSERT_NE(battle, nullptr);
    // These names are the contract with the scene file's buttons. Renaming one on the C++ side
    // alone would leave its button without an action.
    for (const char* name : {"loadPauseLayer", "runSkillAction", "removeUseSkillLayer", "loadUseHeroSkillLayer", "autoSendCard"})
        EXPECT_NE(battle->onResolveMenuItemSelector(battle, name), nullptr) << name;
    EXPECT_EQ(battle->onResolveMenuItemSelector(battle, "startGame"), nullptr);
    EXPECT_EQ(battle->onResolveMenuItemSelector(scene, "loadPauseLayer"), nullptr) << "another target resolves nothing";
    // The same name resolves as a menu selector but not as a control selector, so the two lookups
    // are separate.
    EXPECT_EQ(battle->onResolveControlSelector(battle, "loadPauseLayer"), nullptr);
}

TEST_F(BattleSetUpTest, LevelsMapOntoSixWorldsEvery103Levels)
{
    struct Case { int level, world; };
    // A world has 17 levels: 17 is the last of world 1, 18 the first of world 2, and 102 = 6 x 17
    // the last of world 6. Level 103 falls back to world 1 and ends the round. The next round
    // starts at 104, so 121 = 103 + 18 lands in world 2 just as 18 does.
    for (const Case& c : {Case{1, 1}, {17, 1}, {18, 2}, {102, 6}, {103, 1}, {104, 1}, {120, 1}, {121, 2}})
        EXPECT_EQ(InGameLayer::worldOfLevel(c.level), c.world) << c.level;

    game()->_curLevel = 18;
    startBattle();
    EXPECT_TRUE(shows(battle->topBg1.get(), "ingame_battlebg/ingame_w2_bg1.png"));
    EXPECT_TRUE(shows(battle->topBg2.get(), "ingame_battlebg/ingame_w2_bg2.png"));
    // There is no third background picture: the last one shares the second one's texture.
    EXPECT_EQ(battle->topBg3->getTexture(), battle->topBg2->getTexture());
    for (int tag = 0; tag < 3; ++tag) {
        EXPECT_TRUE(shows(dynamic_cast<engine::Sprite*>(battle->topRoadLayer->getChildByTag(tag)), "ingame_battlebg/ingame_w2_road.png"));
        EXPECT_TRUE(shows(dynamic_cast<engine::Sprite*>(battle->topFgLayer->getChildByTag(tag)), "ingame_battlebg/ingame_w2_fg.png"));
    }
}

TEST_F(BattleSetUpTest, ADungeonsSceneryComesFromTheWritableFolderFirst)
{
    // The flag and the key go together: the flag selects dungeon scenery and the key says which
    // dungeon's data supplies the name.
    game()->_isDungeonGame = true;
    game()->setLevelKey(std::string("dungeon1-C"));
    // A downloaded road replaces the bundled one; the other three come from the assets.
    const std::string downloaded = _folder + "/ingame_d1_road.png";
    // The downloaded road is a copy of another bundled picture, so it decodes as a real image.
    // Which file was used is told by its path, not by what it shows.
    std::ifstream bundled(std::string(GILDMARCH_ASSETS_DIR) + "/SD/ingame_d1_fg.png", std::ios::binary);
    // The unnamed stream is closed at the end of this statement, so the file is complete on disk
    // before the battle loads it.
    std::ofstream(downloaded, std::ios::binary) << bundled.rdbuf();
    startBattle();
    EXPECT_TRUE(shows(battle->topBg1.get(), "ingame_d1_bg1.png"));
    // A picture from the writable folder is cached under its full path, a bundled one under its
    // bare name, and this tells the two sources apart.
    EXPECT_TRUE(shows(dynamic_cast<engine::Sprite*>(battle->topRoadLayer->getChildByTag(0)), downloaded));
    EXPECT_TRUE(shows(dynamic_cast<engine::Sprite*>(battle->topFgLayer->getChildByTag(0)), "ingame_d1_fg.png"));
}

TEST_F(BattleSetUpTest, ADungeonSceneryNameThatIsAPathIsRefusedForTheWorldsScenery)
{
    game()->_isDungeonGame = true;
    game()->setLevelKey(std::string("dungeon1-C"));
    // One name climbs out of the folder, one holds a slash and one a backslash, so both kinds of
    // separator are covered.
    for (const char* bad : {"../../etc", "a/b", "x\\y"}) {
        game()->getLevelDataDict(-1)->setObject(engine::String::create(bad), "levelBackgroundPNG");
        // A new capture for every name, so the refusal logged for one name cannot stand in for the
        // next.
        engine::LogCapture log;
        // Only the first pass has to build a battle. Later passes load the scenery again on the
        // same layer, which reads the changed name.
        if (!battle) startBattle();
        else battle->loadTopBg();
        EXPECT_TRUE(log.containsSubstring("refused")) << bad;
        // Level 9 lies within the first 17 levels, so the scenery it falls back to is that of
        // world 1.
        EXPECT_TRUE(shows(battle->topBg1.get(), "ingame_battlebg/ingame_w1_bg1.png")) << bad;
    }
}

TEST_F(BattleSetUpTest, BothBarsAreFullAfterSetUpAndTheLabelsReadTheirHP)
{
    startBattle();
    // With a maximum of zero the label and bar checks below would prove nothing.
    ASSERT_GT(devil->getMaxHP(), 0);
    EXPECT_FLOAT_EQ(battle->devilHPBarGreen->getPercentage(), 0) << "the devil's bars are built empty";
    EXPECT_FLOAT_EQ(battle->devilHPBarGreen->getScaleX(), -1) << "and mirrored";
    // The devil's bars fill up over time while the loop runs, so they are read only after a little
    // more than a second.
    runLoop(1.1f);
    // All three colours of a bar carry the same percentage. Which one is seen is decided by
    // opacity alone, and at full HP that is green.
    for (engine::ProgressTimer* bar : {battle->playerHPBarGreen, battle->playerHPBarYellow, battle->playerHPBarRed,
                                       battle->devilHPBarGreen, battle->devilHPBarYellow, battle->devilHPBarRed})
        EXPECT_FLOAT_EQ(bar->getPercentage(), InGameLayer::kFullBarPercent);
    EXPECT_EQ(battle->playerHPBarGreen->getOpacity(), 255);
    EXPECT_EQ(battle->devilHPBarRed->getOpacity(), 0);
    EXPECT_EQ(heroHPLabel(), std::to_string(hero->getMaxHP()) + "/" + std::to_string(hero->getMaxHP()));
    EXPECT_EQ(devilHPLabel(), std::to_string(devil->getMaxHP()) + "/" + std::to_string(devil->getMaxHP()));
    EXPECT_EQ(battle->playerHPBar->getParent(), nullptr) << "the markers are taken away";
}

TEST_F(BattleSetUpTest, IconsShowTheEquippedSlotsAndTutorialStepsHideTheirCooldowns)
{
    struct Case { int checkpoint; bool cooldownShown; };
    for (const Case& c : {Case{TutorialManager::FinishedState, true}, {3, false}, {20, false}, {52, false}}) {
        // Set before the battle starts, because the icons decide during set-up whether to show
        // their cooldown.
        game()->getGameData()->tutorialStartState = c.checkpoint;
        leaveBattle();
        startBattle();
        for (int tag = 0; tag < 6; ++tag) {
            DevilIconSprite* icon = battle->getDevilIconSprite(tag);
            // The profile's cards 1, 2 and 3 sit in slots 0 to 2, so tag 2 must show devil 3. Tags
            // 3 to 5 are empty and carry -1.
            const bool equipped = tag < 3;
            EXPECT_EQ(icon->devilIconNode->isVisible(), equipped) << tag;
            EXPECT_EQ(icon->devilIconEmptyBg->isVisible(), !equipped) << tag;
            EXPECT_EQ(icon->devilId, equipped ? tag + 1 : -1) << tag;
            // An empty slot's cooldown label is left unchecked, as there is no card it could
            // belong to.
            if (equipped) { EXPECT_EQ(icon->devilCDLabel->isVisible(), c.cooldownShown) << c.checkpoint; }
        }
    }
}

TEST_F(BattleSetUpTest, AutoSendIsOfferedOnlyForAClearedLevel)
{
    struct Case { const char* what; int level; bool dungeon; int checkpoint; bool shown; };
    // Each later row changes one thing against the first: the level, the dungeon flag or the
    // checkpoint. A button that wrongly shows therefore points to one condition.
    const Case cases[] = {{"a cleared level", 9, false, TutorialManager::FinishedState, true},
                          {"the frontier level", 12, false, TutorialManager::FinishedState, false},
                          {"a dungeon", 9, true, TutorialManager::FinishedState, false},
                          {"the tutorial", 9, false, 33, false}};
    for (const Case& c : cases) {
        game()->_curLevel = c.level;
        // Without an argument the key follows the current level. It is set again on every pass, so
        // the dungeon's key does not carry over into the tutorial case.
        game()->setLevelKey();
        game()->_isDungeonGame = c.dungeon;
        if (c.dungeon) game()->setLevelKey(std::string("dungeon1-C"));
        game()->getGameData()->tutorialStartState = c.checkpoint;
        leaveBattle();
        startBattle();
        EXPECT_EQ(battle->autoSendCardButton->isVisible(), c.shown) << c.what;
    }
}

TEST_F(BattleSetUpTest, LayersAndBoardsTakeTheirPlacesAndTheHeroComesFromItsOwnFile)
{
    startBattle();
    // Siblings with a lower order are drawn first, so the bottom layer lies behind the top one and
    // both lie behind the boards and labels with positive numbers.
    EXPECT_EQ(battle->topLayer->getZOrder(), -1);
    EXPECT_EQ(battle->botLayer->getZOrder(), -3);
    EXPECT_EQ(battle->VSBg->getZOrder(), 2);
    EXPECT_EQ(battle->playerHandBoardLayer->getZOrder(), 3);
    EXPECT_EQ(battle->topFgLayer->getZOrder(), 5);
    EXPECT_EQ(battle->devilBoardLayer->getZOrder(), 5);
    EXPECT_EQ(battle->finalComboLabel->getZOrder(), 10);
    // Hidden through its opacity, while the parts below are hidden through their visible flag.
    // Code that reveals one of them has to undo the matching setting.
    EXPECT_EQ(battle->finalComboLabel->getOpacity(), 0);
    EXPECT_FALSE(battle->curComboLabel->isVisible());
    EXPECT_FALSE(battle->skillNameBg->isVisible());
    EXPECT_FALSE(battle->heroCardSkillButton->isVisible());
    EXPECT_FALSE(battle->playerDmgLabel->isVisible());
    for (int tag = 0; tag < 6; ++tag) {
        Node* board = battle->comboResultBoardLayer->getChildByTag(tag);
        // The boards wait at x = -100, left of their layer's origin, until there is a combo to
        // show.
        EXPECT_EQ(board->getPosition(), engine::Vec2(-100, 0));
        // Tag 0 gets order 6 and tag 5 gets order 1, so where boards overlap the one with the
        // lower tag lies on top.
        EXPECT_EQ(board->getZOrder(), 6 - tag);
    }
    ASSERT_NE(battle->playerAvatarSprite, nullptr);
    EXPECT_EQ(battle->playerAvatarSprite->getParent(), battle->playerAvatarSpriteNode.get());
    // The layer remembers the hero's starting place, and the sprite has to stand exactly there
    // after set-up.
    EXPECT_EQ(battle->playerAvatarSprite->getPosition(), battle->playerAvatarOrgPos);
    EXPECT_EQ(PlayerAvatarSprite::getCurHeroAvatarType(), HeroCardType_RoyalWarrior);
    EXPECT_EQ(battle->playerGoldLabel->getString(), "0");
    EXPECT_EQ(battle->playerRewardLabel->getString(), "0");
    EXPECT_TRUE(battle->isTouchEnabled());
    EXPECT_EQ(battle->getTouchPriority(), 0);
}

}  // namespace
