// The head-up display beyond the bar lengths: colour changes, the element
// badge, the gold roll and the devil's status icons.
#include <gtest/gtest.h>

#include <string>

#include "BattleLayerWorld.h"
#include "Core/GameManager.h"
#include "base/String.h"
#include "effects/ProgressTimer.h"
#include "labels/LabelBMFont.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrameCache.h"

namespace {

using BattleHUDTest = BattleLayerWorld;

std::string roundsOn(InGameLayer* battle, int slot)
{
    engine::Node* icon = battle->stateIconNode->getChildByTag(slot);
    auto* label = icon ? dynamic_cast<engine::LabelBMFont*>(icon->getChildByTag(0)) : nullptr;
    return label ? label->getString() : "<none>";
}

TEST_F(BattleHUDTest, FromYellowToGreenBothFadeWhileAllThreeBarsRunToTheNewLength)
{
    hero->setMaxHP(100);
    hero->restoreFullHP();
    advance(1.1f);
    // setHP takes a change, not a target: 40 - 100 gives -60 and leaves 40 HP. The later 90 - 40
    // adds 50.
    hero->setHP(40 - hero->getCurHP());
    advance(0.3f);
    ASSERT_EQ(battle->playerHPBarYellow->getOpacity(), 255);
    hero->setHP(90 - hero->getCurHP());
    // 0.1 s is inside the fade and the further 0.2 s go past its end, so the first checks need
    // values short of the ends and the later ones the exact ends.
    advance(0.1f);
    EXPECT_GT(battle->playerHPBarGreen->getOpacity(), 0);
    EXPECT_LT(battle->playerHPBarGreen->getOpacity(), 255) << "fading in";
    EXPECT_LT(battle->playerHPBarYellow->getOpacity(), 255) << "fading out";
    advance(0.2f);
    EXPECT_EQ(battle->playerHPBarGreen->getOpacity(), 255);
    EXPECT_EQ(battle->playerHPBarYellow->getOpacity(), 0);
    // The yellow bar has opacity 0 by now and must still have followed to 90.
    for (engine::ProgressTimer* bar : {battle->playerHPBarGreen, battle->playerHPBarYellow, battle->playerHPBarRed})
        EXPECT_FLOAT_EQ(bar->getPercentage(), 90);
}

TEST_F(BattleHUDTest, TheDevilsBadgeShowsItsElementAndFadesIn)
{
    GameManager* game = GameManager::sharedManager();
    devil->setDevilID(kCardDevilId);
    const std::pair<const char*, const char*> cases[] = {{"5♦", "battle_devil_element_04.png"},
                                                         {"5♣", "battle_devil_element_03.png"},
                                                         {"5♥", "battle_devil_element_01.png"},
                                                         {"5♠", "battle_devil_element_02.png"}};
    for (const auto& [card, frame] : cases) {
        game->getDevilAlbumParamDataDict(kCardDevilId)->setObject(engine::String::create(card), "devilCardInfo");
        // The badge takes its element from the suit in devilCardInfo when the bar is refilled: the
        // frame changes at once and the opacity restarts at 0, though the case before left it at
        // 255.
        battle->restoreFullHPBar(devil);
        EXPECT_EQ(battle->devilTypeBar->getOpacity(), 0) << card;
        EXPECT_TRUE(battle->devilTypeBar->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame)))
            << card;
        advance(0.3f);
        EXPECT_EQ(battle->devilTypeBar->getOpacity(), 255) << card;
    }
    // The last case was 5♠, so battle_devil_element_02.png is the frame that must stay once the
    // key is gone.
    game->getDevilAlbumParamDataDict(kCardDevilId)->removeObjectForKey("devilCardInfo");
    battle->restoreFullHPBar(devil);
    EXPECT_TRUE(battle->devilTypeBar->isFrameDisplayed(
        engine::SpriteFrameCache::getInstance()->spriteFrameByName("battle_devil_element_02.png")))
        << "a devil without an element keeps the badge it had";
    devil->setDevilID(0);
}

TEST_F(BattleHUDTest, TheGoldRollsFromWhatItShowsAndTheRewardsAreCounted)
{
    GameManager* game = GameManager::sharedManager();
    // The roll starts from the label's own text: 40 here, with 160 as the target. At 0.2 s it must
    // be strictly between them, and at 0.5 s it must stand exactly on 160.
    battle->playerGoldLabel->setString("40");
    game->_earnedGold = 160;
    game->_rewardItemCount = 3;
    battle->upatePlayerGoldAndRewardLabel();
    EXPECT_EQ(battle->playerRewardLabel->getString(), "3");
    advance(0.2f);
    const int midway = std::stoi(battle->playerGoldLabel->getString());
    EXPECT_GT(midway, 40);
    EXPECT_LT(midway, 160);
    advance(0.3f);
    EXPECT_EQ(battle->playerGoldLabel->getString(), "160");
    // Both counts live in the shared GameManager and could otherwise reach the next test.
    game->_earnedGold = 0;
    game->_rewardItemCount = 0;
}

TEST_F(BattleHUDTest, HidingAStatusIconClosesTheGapKeepingOrderAndRounds)
{
    // The icons take slots 0, 1 and 2 in the order of the calls. Hiding slot 0 moves NerfDEF with
    // its 3 to slot 0 and Freeze with its 2 to slot 1; slot 2 gets type -1, while its node stays
    // and turns invisible.
    battle->setStatNode(DebuffType_Poison, 999);
    battle->setStatNode(DebuffType_NerfDEF, 3);
    battle->setStatNode(DebuffType_Freeze, 2);
    EXPECT_EQ(roundsOn(battle, 0), "∞");
    battle->hideStatNode(DebuffType_Poison);
    EXPECT_EQ(battle->statIconType[0], DebuffType_NerfDEF);
    EXPECT_EQ(roundsOn(battle, 0), "3");
    EXPECT_EQ(battle->statIconType[1], DebuffType_Freeze);
    EXPECT_EQ(roundsOn(battle, 1), "2");
    EXPECT_EQ(battle->statIconType[2], -1);
    EXPECT_EQ(battle->stateIconNode->getChildByTag(2)->getOpacity(), 0);

    battle->updateStatNode(DebuffType_Freeze, 1);
    EXPECT_EQ(roundsOn(battle, 1), "1");
    battle->updateStatNode(DebuffType_Poison, 5);  // no icon: nothing
    battle->setDisableStatNode(DebuffType_Poison);
    battle->setDisableStatNode(DebuffType_Freeze);
    engine::Node* freeze = battle->stateIconNode->getChildByTag(1);
    EXPECT_EQ(freeze->getChildByTag(0)->getOpacity(), 0) << "a spent debuff hides its rounds";
    advance(2.0f);
    EXPECT_GT(freeze->getChildByTag(1)->getOpacity(), 200) << "and its overlay blinks";

    // Takes the devil's full HP, since the refusal below depends on it being dead.
    devil->subtractHP(kDevilMaxHP);
    battle->setStatNode(DebuffType_NerfATK, 2);
    EXPECT_EQ(battle->getStatIconByType(DebuffType_NerfATK), nullptr) << "a dead devil gets no new icon";
}

}  // namespace
