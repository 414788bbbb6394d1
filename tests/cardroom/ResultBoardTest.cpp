// The result of an upgrade or an evolution over the card room: the layer
// the answer opens, the board's steps (one per level the EXP went
// through, the bar full at each level-up, the flashes and the gains), the
// end at the maximum level, a level whose thresholds meet, the evolution's
// board and the touch that closes the layer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <utility>
#include <vector>

#include "CardRoomWorld.h"
#include "Core/EvolveAnimLayerLoader.h"
#include "Core/GameLayerFlowController.h"
#include "Core/LevelUpHeroAnimLayerLoader.h"
#include "Core/UpgradeAnimLayerLoader.h"
#include "Deck/CardSprite.h"
#include "GamePopupManager.h"
#include "PlayerSetting/LevelUpHeroAnimLayer.h"
#include "PlayerSetting/UpgradeAnimLayer.h"
#include "Popup/ConfirmUpgradePopup.h"
#include "audio/AudioEngine.h"
#include "base/Array.h"
#include "base/Dictionary.h"
#include "base/Number.h"
#include "base/String.h"
#include "effects/ParticleSystem.h"
#include "effects/ProgressTimer.h"
#include "labels/LabelBMFont.h"
#include "labels/LabelTTF.h"
#include "menus/MenuItemImage.h"
#include "sprites/Sprite.h"
#include "textures/TextureCache.h"

using namespace engine;

namespace {
// The tests put an upgrade or evolution answer into the room and follow the result layer it opens.
// A short show plays first, then the board runs one step per level the EXP passes through, and
// only after the last step does a touch close the layer. The upgrade tests go through picking, the
// confirm popup and a made-up server answer, while the evolution tests call the room's completion
// directly. Expected numbers come from the game's own EXP, HP and cost functions, so they follow
// the sample data. Time has to be moved past the show before the steps can be watched.
constexpr int kRarityFourDevil = 4;  // J♥, maximum level 40
constexpr int kTenLevelDevil = 1;    // 2♥, maximum level 10, EXP curve 1
constexpr int kEvolvingDevil = 6;    // A♥, rarity 3, maximum level 30, evolves into devil 4

class ResultBoard : public CardRoomWorld {
protected:
    void SetUp() override
    {
        CardRoomWorld::SetUp();
        // There must be gold enough for the upgrade to go through; the answer below then sets the
        // remaining amount to 900000.
        game()->getGameData()->gold = 1000000;
        enterMode(PlayerSettingModeUpgrade);
    }

    // The whole road: the target and three feeders picked, OK, and the
    // server's answer with the EXP earned (the target as it was).
    void upgrade(Item* target, int earned)
    {
        // The target is picked first because the first pick takes the target's place and the next
        // ones become feeders.
        pick(target);
        for (int i = 0; i < 3; ++i) pick(own(kTenLevelDevil, 1));
        room()->upgradeDevilCardAction(nullptr);
        auto* confirm = dynamic_cast<ConfirmUpgradePopup*>(topPopup());
        ASSERT_NE(confirm, nullptr);
        confirm->buttonPressed(confirm->getConfirmItem());
        advance(0.5f);
        // The answer is handed over by the test and not by the network, so the loading wait is
        // ended by hand first.
        GamePopupManager::sharedInstance()->networkLoadingEnd();
        // The answer repeats the card's old level and EXP and gives the earned EXP separately. The
        // room has to work out the new level itself, which is what the steps are made from.
        client()->setResBodyStr(String::create(formatString(
            "{\"playerId\":%d,\"actionKey\":\"playerSetting_upgradeDevilCard\",\"resBody\":{\"curGold\":900000,"
            "\"curUpgradeEarnedExp\":%d,\"upgradeBonus\":\"\",\"devilCardData\":[{\"itemType\":1,\"itemId\":%d,"
            "\"itemCurLevel\":%d,\"itemUniqueId\":%d,\"itemCurExp\":%d,\"itemSelectedPos\":-1}]}}",
            game()->getPlayerData()->playerId, earned, target->itemID, target->itemCurLevel, target->itemUniqueID,
            target->itemCurEXP)));
        // Sounds from picking and confirming are dropped, so what is counted from here on belongs
        // to the result.
        AudioEngine::getInstance()->clearEvents();
        client()->playerSetting_upgradeDevilCardCompleted();
        ASSERT_NE(result(), nullptr) << "the answer opens the result";
    }
    UpgradeAnimLayer* result() const { return room()->getUpgradeAnimLayer(); }
    // An owned card at the level, its EXP where the level begins.
    Item* ownAtLevel(int devilId, int level)
    {
        Item* card = own(devilId, level);
        // A level begins where the one before it ends: a card at level 10 starts with the EXP of
        // threshold 9.
        card->itemCurEXP = threshold(card, level - 1);
        return card;
    }
    // The total EXP at which the given level ends. The span of level 10 is therefore threshold(10)
    // - threshold(9).
    static int threshold(const Item* card, int level)
    {
        return GameManager::getDevilCardLevelUpEXP(static_cast<DevilEXPCurveType>(card->itemEXPCurve), level);
    }
    static std::string text(const LabelTTF* label) { return label ? label->getString() : "(none)"; }
    // Text without a leading number gives 0, as does a missing label, so "Max Level" has to be
    // compared through text().
    static int number(const LabelTTF* label) { return std::atoi(text(label).c_str()); }
    // A result without a bar gives -1, which no real percentage can be.
    float bar() const { return result()->expBar ? result()->expBar->getPercentage() : -1; }
    static int plays(const char* file)
    {
        int count = 0;
        for (const AudioEvent& event : AudioEngine::getInstance()->events())
            count += event.call == "playEffect" && event.path.find(file) != std::string::npos;
        return count;
    }

    // The board from the end of the show to its last step, frame by frame.
    struct Played {
        int fullBars = 0;   // times a full bar was reset (within the frame it filled)
        int levelUps = 0;   // level-up sounds during the board
        int frames = 0;
    };
    Played playToTheEnd()
    {
        // The sound played when the layer opened is removed here, so levelUps counts only those of
        // the steps.
        AudioEngine::getInstance()->clearEvents();
        Played played;
        float before = bar();
        // The limit of 3600 frames turns a board that never finishes into a failed expectation
        // rather than an endless loop.
        while (room()->displayingUpgradeResult() && played.frames < 30 * 120) {
            frames(1);
            ++played.frames;
            // Only a full bar goes back: within a level the bar only grows.
            if (bar() < before) ++played.fullBars;
            // The value is kept from frame to frame, so a drop is seen even if the bar starts to
            // grow again soon after.
            before = bar();
        }
        played.levelUps = plays("SE_LevelUp");
        return played;
    }
};

// Every member the board fills is in the sample scene files, and a node of
// the wrong kind leaves its member empty with the house assert.
TEST_F(ResultBoard, TheResultScenesBindEveryMemberAndAWrongKindStaysEmpty)
{
    // Both scene files load into the same layer class, so one list of members serves the upgrade
    // and the evolution.
    for (const auto& [file, loader] : {std::pair<const char*, NodeLoader*>{"UpgradeAnimLayer.ccbi", UpgradeAnimLayerLoader::loader()},
                                       {"EvolveAnimLayer.ccbi", EvolveAnimLayerLoader::loader()}}) {
        SCOPED_TRACE(file);
        // The class name is the file name up to its dot, as in "EvolveAnimLayer".
        const std::string className = std::string(file).substr(0, std::string(file).find('.'));
        RefPtr<UpgradeAnimLayer> layer = dynamic_cast<UpgradeAnimLayer*>(
            GameLayerFlowController::loadCCBILayerWithDefaultLoader(file, className.c_str(), loader));
        ASSERT_NE(layer, nullptr);
        const Node* members[] = {layer->wallSprite.get(), layer->upgradecardbg.get(), layer->devilCardSpriteBoard.get(),
                                 layer->elementCardNode1.get(), layer->elementCardNode2.get(), layer->elementCardNode3.get(),
                                 layer->topDevilCardSpriteNode.get(), layer->elementCardEffect1.get(),
                                 layer->elementCardEffect2.get(), layer->elementCardEffect3.get(),
                                 layer->leftMagicianPosSprite.get(), layer->rightMagicianPosSprite.get(),
                                 layer->devilSprite.get(), layer->levelUpLabel.get(), layer->devilNameLabel.get(),
                                 layer->levelLabel.get(), layer->MaxLevelLabel.get(), layer->HPLabel.get(),
                                 layer->ATKLabel.get(), layer->RECLabel.get(), layer->addHPLabel.get(),
                                 layer->addATKLabel.get(), layer->addRECLabel.get(), layer->costLabel.get(),
                                 layer->curEXPLabel.get(), layer->expBarPosSprite.get(), layer->nextLevelEXPLabel.get(),
                                 layer->leaveMsg.get(), layer->upgradeBonus.get()};
        for (size_t i = 0; i < std::size(members); ++i) EXPECT_NE(members[i], nullptr) << "member " << i;
        EXPECT_EQ(layer->levelUpLabel->getOpacity(), 0);
        // The room drops the animation manager when it closes a result. These layers never enter a
        // room, so the test does it for them.
        layer->setAnimationManager(nullptr);
    }
    // This is checked before the deliberate wrong assignments below, so any entry here would come
    // from the scene files themselves.
    EXPECT_TRUE(asserts().empty());
    RefPtr<UpgradeAnimLayer> upgrade = UpgradeAnimLayer::upgradeAnimLayer(nullptr);
    // A plain sprite is offered under a label's name. The member must stay null, since a sprite
    // treated as a label would fail at its first use.
    upgrade->onAssignCCBMemberVariable(upgrade.get(), "HPLabel", Sprite::create());
    EXPECT_EQ(upgrade->HPLabel, nullptr);
    RefPtr<LevelUpHeroAnimLayer> hero = dynamic_cast<LevelUpHeroAnimLayer*>(GameLayerFlowController::loadCCBILayerWithDefaultLoader(
        "LevelUpHeroAnimLayer.ccbi", "LevelUpHeroAnimLayer", LevelUpHeroAnimLayerLoader::loader()));
    ASSERT_NE(hero, nullptr);
    const Node* heroMembers[] = {hero->heroNode.get(), hero->playerSprite.get(), hero->heroDesNode.get(),
                                 hero->heroCardBeforeLevelLabel.get(), hero->heroCardAfterLevelLabel.get(),
                                 hero->heroCardBeforeHPLabel.get(), hero->heroCardAfterHPLabel.get(),
                                 hero->heroCardBeforeATKLabel.get(), hero->heroCardAfterATKLabel.get(),
                                 hero->heroCardBeforeRECLabel.get(), hero->heroCardAfterRECLabel.get(), hero->menu.get()};
    for (size_t i = 0; i < std::size(heroMembers); ++i) EXPECT_NE(heroMembers[i], nullptr) << "hero member " << i;
    hero->onAssignCCBMemberVariable(hero.get(), "menu", Sprite::create());
    EXPECT_EQ(hero->menu, nullptr);
    hero->setAnimationManager(nullptr);
    // The whole list is compared: one entry for each of the two wrong assignments, in that order
    // and with nothing else.
    EXPECT_EQ(asserts(), (std::vector<std::string>{"Classes/PlayerSetting/UpgradeAnimLayer function:onAssignCCBMemberVariable",
                                                   "Classes/PlayerSetting/LevelUpHeroAnimLayer function:onAssignCCBMemberVariable"}));
}

TEST_F(ResultBoard, TheAnswerOpensTheBoardWithTheCardAsItWasAndItsFeeders)
{
    Item* target = ownAtLevel(kRarityFourDevil, 10);
    // The HP is taken before the upgrade runs, as the board must open with the old figures.
    const int hpBefore = game()->getDevilCardHP(target);
    // One point of EXP keeps the target in its level, so the figures shown at the start cannot be
    // confused with a gain.
    upgrade(target, 1);
    UpgradeAnimLayer* layer = result();
    EXPECT_EQ(layer->getParent(), room());
    EXPECT_EQ(layer->getZOrder(), 10);
    EXPECT_EQ(number(layer->levelLabel.get()), 10);
    EXPECT_EQ(number(layer->HPLabel.get()), hpBefore);
    EXPECT_EQ(layer->addHPLabel->getOpacity(), 0);
    EXPECT_EQ(layer->targetCardSprite->getFace(), CardSprite::Face_Devil);
    // Feeders can be devils or element cards and the layer has places for three. Here they are
    // devils, so the slot must show its devil face.
    EXPECT_EQ(layer->elementCardSprite3->getFace(), CardSprite::Face_Devil) << "devil feeders show as devils";
    EXPECT_TRUE(layer->leftMagicianPosSprite->isVisible());
    // The bar's place stays hidden during the show and belongs to the board that follows.
    EXPECT_FALSE(layer->expBarPosSprite->isVisible());
    EXPECT_TRUE(layer->upgradeBonus->isVisible());
    EXPECT_TRUE(layer->wallSprite->getTexture()->isAntiAliased());
    EXPECT_FALSE(room()->runMenuItem->isVisible());
    EXPECT_EQ(plays("SE_LevelUp"), 1);
    EXPECT_TRUE(room()->displayingUpgradeResult()) << "the show plays first";
}

// EXP below the next threshold: one step, no flash; the label counts with the bar.
TEST_F(ResultBoard, EXPWithinTheLevelPlaysOneStepWithoutAFlash)
{
    Item* target = ownAtLevel(kRarityFourDevil, 10);
    const int start = target->itemCurEXP;
    // The card begins at threshold 9 and earns half the level's span, so the bar should stop at
    // about 50.
    const int earned = (threshold(target, 10) - start) / 2;
    upgrade(target, earned);
    advance(1.3f);  // the show
    ASSERT_TRUE(result()->boardStarted);
    // Four frames into the step the count must lie strictly between its start and end, which a
    // label set in one go would fail.
    frames(4);
    const int counted = number(result()->curEXPLabel.get());
    EXPECT_GT(counted, threshold(target, 9)) << "the count follows the bar";
    EXPECT_LT(counted, start + earned);
    const Played played = playToTheEnd();
    EXPECT_EQ(played.fullBars, 0);
    EXPECT_EQ(played.levelUps, 0);
    EXPECT_EQ(result()->levelUpLabel->getOpacity(), 0);
    EXPECT_EQ(number(result()->curEXPLabel.get()), start + earned);
    EXPECT_EQ(number(result()->nextLevelEXPLabel.get()), threshold(target, 10));
    // The bar shows the share of the current level only: EXP since the level began, divided by the
    // level's span, times 100.
    EXPECT_NEAR(bar(), (start + earned - threshold(target, 9)) * 100.0f / (threshold(target, 10) - threshold(target, 9)), 0.01f);
    EXPECT_EQ(target->itemCurLevel, 10);
}

TEST_F(ResultBoard, TwoLevelsCrossedPlayThreeStepsWithTwoFlashesAndTheGains)
{
    Item* target = ownAtLevel(kRarityFourDevil, 10);
    // The card ends 5 points past threshold 11, which is inside level 12.
    const int earned = threshold(target, 11) - target->itemCurEXP + 5;
    upgrade(target, earned);
    // One step each for levels 10, 11 and 12. The first two fill the bar, the third stops 5 points
    // in, hence two full bars and two sounds.
    ASSERT_EQ(room()->getUpgradeLevelSteps()->count(), 3u);
    advance(1.3f);
    const Played played = playToTheEnd();
    EXPECT_EQ(played.fullBars, 2);
    EXPECT_EQ(played.levelUps, 2);
    EXPECT_EQ(result()->levelUpLabel->getOpacity(), 255) << "faded in at the first level-up";
    EXPECT_EQ(number(result()->levelLabel.get()), 12);
    EXPECT_EQ(target->itemNextLevelEXP, threshold(target, 12)) << "the card knows its new level's threshold";
    EXPECT_EQ(number(result()->curEXPLabel.get()), threshold(target, 11) + 5);
    EXPECT_EQ(number(result()->costLabel.get()), game()->getDevilCardCost(target->itemID, 12, target->itemMaxLevel));
    // The HP label is read a second later, because the last roll may still run after the final
    // step has ended.
    advance(1.0f);  // the last gains have rolled
    EXPECT_EQ(number(result()->HPLabel.get()), game()->getDevilCardHP(target->itemID, 12, target->itemMaxLevel));
    // A full level lasts 0.5 s, each step's flash and gains run beside it.
    EXPECT_LT(played.frames, 30 * 3);
}

TEST_F(ResultBoard, AGainFlashesItsDifferenceAndTheStatRollsToItIn0_2s)
{
    Item* target = ownAtLevel(kRarityFourDevil, 10);
    // Nothing is earned, so the board finishes without a gain of its own and the label can then be
    // set by hand.
    upgrade(target, 0);
    advance(1.3f);
    playToTheEnd();
    // With the lowest and highest HP both at 1290 the devil has that HP at any level. Against the
    // 1200 written on the label the gain must read +90.
    Dictionary* param = game()->getDevilAlbumParamDataDict(kRarityFourDevil);
    param->setObject(String::create("1290"), "devilMinHP");
    param->setObject(String::create("1290"), "devilMaxHP");
    result()->HPLabel->setString("1200");
    // The level-up is called directly, so that its flash and roll can be timed without a step
    // around them.
    room()->setUpgradeResultBoardLevelUp();
    EXPECT_EQ(text(result()->addHPLabel.get()), "+90");
    frames(7);  // the pop back to size (0.1 s) hands over the roll
    EXPECT_GT(number(result()->HPLabel.get()), 1200);
    EXPECT_LT(number(result()->HPLabel.get()), 1290);
    advance(0.25f);
    EXPECT_EQ(text(result()->HPLabel.get()), "1290");
    EXPECT_EQ(plays("SE_NumberIncrease"), 0) << "the roll is silent";
}

TEST_F(ResultBoard, TheMaximumLevelEndsWithMaxLevelAndTheFullBarReset)
{
    Item* target = ownAtLevel(kTenLevelDevil, 9);
    // Twice the last threshold is far more than the card can use, so the level must stop at 10
    // whatever is left over.
    upgrade(target, threshold(target, 10) * 2);
    advance(1.3f);
    const Played played = playToTheEnd();
    EXPECT_EQ(target->itemCurLevel, 10);
    EXPECT_EQ(text(result()->nextLevelEXPLabel.get()), "Max Level");
    EXPECT_EQ(number(result()->levelLabel.get()), 10);
    // The label is compared with the EXP the card itself ended with, so the two must agree on what
    // happens to the surplus.
    EXPECT_EQ(number(result()->curEXPLabel.get()), target->itemCurEXP);
    // At the maximum the full bar goes back to zero and stays there. That reset is the single one
    // counted in the next expectation.
    EXPECT_EQ(bar(), 0.0f);
    EXPECT_EQ(played.fullBars, 1);
    EXPECT_EQ(plays("update_devil_expbar.mp3"), 1);
}

// A curve whose thresholds meet after level 1: each level from 2 on fills
// the bar at once instead of dividing by its empty span.
TEST_F(ResultBoard, ALevelWithoutASpanFillsTheBar)
{
    auto* curve = dynamic_cast<Dictionary*>(game()->getDevilBasicDataDict()->objectForKey("EXP_1M"));
    ASSERT_NE(curve, nullptr);
    // Equal lowest and highest EXP make the curve flat, so the levels after the first begin and
    // end at the same total.
    curve->setObject(String::create("500"), "minEXP");
    curve->setObject(String::create("500"), "maxEXP");
    Item* target = own(kTenLevelDevil, 2);
    // This confirms that level 2 really has an empty span before the test relies on it.
    ASSERT_EQ(threshold(target, 2), threshold(target, 1));
    target->itemCurEXP = threshold(target, 1);
    upgrade(target, 5);
    ASSERT_EQ(room()->getUpgradeLevelSteps()->count(), 8u) << "levels 2 to 9, each without a span";
    advance(1.3f);
    const Played played = playToTheEnd();
    EXPECT_FALSE(room()->displayingUpgradeResult()) << "the board ends";
    // Each of the eight steps must fill the bar and reset it, even though there is no EXP to
    // divide.
    EXPECT_EQ(played.fullBars, 8);
    EXPECT_EQ(text(result()->nextLevelEXPLabel.get()), "Max Level");
    // The label stays at the shared threshold and does not show the 5 points earned beyond it.
    EXPECT_EQ(number(result()->curEXPLabel.get()), threshold(target, 1));
}

TEST_F(ResultBoard, OnlyATouchAfterTheLastStepClosesTheLayer)
{
    Item* target = ownAtLevel(kRarityFourDevil, 10);
    // The EXP lands exactly on threshold 11, so there are several steps during which the early
    // taps can be tried.
    upgrade(target, threshold(target, 11) - target->itemCurEXP);
    tap(room()->itemDevilCardLayer.get());
    EXPECT_NE(result(), nullptr) << "a touch during the show does not close";
    advance(1.3f);
    // Three frames in, the board is at its first step and no longer in the show.
    frames(3);
    tap(room()->itemDevilCardLayer.get());
    EXPECT_NE(result(), nullptr) << "nor one during the steps";
    playToTheEnd();
    advance(2.2f);
    EXPECT_EQ(result()->leaveMsg->getOpacity(), 155) << "the hint pulsed";
    // Closing removes the layer from the room, so the test keeps a reference to inspect it
    // afterwards.
    RefPtr<UpgradeAnimLayer> layer = result();
    tap(room()->itemDevilCardLayer.get());
    EXPECT_EQ(result(), nullptr);
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(layer->getAnimationManager(), nullptr);
    // After closing, the upgraded card is still the target in the upgrade panel, ready for another
    // round.
    EXPECT_EQ(room()->upgradeTargetSprite->uniqueID, target->itemUniqueID);
}

// No picking or server answer is needed here: the tests call the room's completion with the old
// card, the evolved card and the element ids. Only the evolve view has to be open beforehand.
class EvolutionResult : public CardRoomWorld {
protected:
    void SetUp() override
    {
        CardRoomWorld::SetUp();
        enterMode(PlayerSettingModeEvolve);
    }
    static int number(const LabelTTF* label) { return label ? std::atoi(label->getString().c_str()) : -1; }
    // The face shows the element card's picture.
    static bool showsElement(const CardSprite* face, int id)
    {
        if (!face || !face->elementSprite || !face->elementSprite->getTexture()) return false;
        // The picture is recognised by the end of its texture's cache key: id 7 looks for
        // "elementCard0007.png" whatever folder comes before it. The length is compared first,
        // because the unsigned subtraction would wrap on a shorter key.
        const std::string key = TextureCache::getInstance()->keyForTexture(face->elementSprite->getTexture());
        const std::string file = formatString("elementCard%04d.png", id);
        return key.size() >= file.size() && key.compare(key.size() - file.size(), file.size(), file) == 0;
    }
};

TEST_F(EvolutionResult, ATwoIdReplyShowsTheComputedThreeAndTheBoardEndsWithTheShow)
{
    RefPtr<Item> old = own(kEvolvingDevil, 30);
    RefPtr<Item> evolved = Item::createItemDevilCardFromDevil(old->itemEvolveID, 1);
    Array* ids = Array::create();
    // Two ids are too few for the three slots. The layer must then use the ids worked out from the
    // old card's number, suit and attribute, in that order.
    ids->addObject(Integer::create(1));
    ids->addObject(Integer::create(2));
    room()->devilEvolveCompleted(true, old.get(), evolved.get(), ids);
    UpgradeAnimLayer* layer = room()->getUpgradeAnimLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(showsElement(layer->elementCardSprite1.get(), game()->getElementCardIDForItem(old.get(), ItemElementCardGroup_Number)));
    EXPECT_TRUE(showsElement(layer->elementCardSprite2.get(), game()->getElementCardIDForItem(old.get(), ItemElementCardGroup_Suit)));
    EXPECT_TRUE(showsElement(layer->elementCardSprite3.get(),
                             game()->getElementCardIDForItem(old.get(), ItemElementCardGroup_Attribute)));
    EXPECT_EQ(layer->topDevilCardSprite->getFace(), CardSprite::Face_Devil);
    // The board describes the evolved card, which starts at level 1 with an empty bar, and not the
    // old one at level 30.
    EXPECT_EQ(number(layer->levelLabel.get()), 1);
    EXPECT_EQ(layer->expBar->getPercentage(), 0.0f);

    advance(1.3f);  // the show ends: nothing more to play
    EXPECT_TRUE(layer->boardStarted);
    // An evolution has no EXP steps, so the board is finished as soon as the show is and the next
    // tap closes it.
    EXPECT_FALSE(room()->displayingUpgradeResult());
    tap(room()->itemDevilCardLayer.get());
    EXPECT_EQ(room()->getUpgradeAnimLayer(), nullptr);
}

TEST_F(EvolutionResult, ARoomThatGoesLeavesTheEvolutionSlot)
{
    {
        // The block ends the test's own reference. The room still lives in the autorelease pool
        // until the next frame, so the slot is read only after that.
        RefPtr<PlayerSettingLayer> other = PlayerSettingLayer::create();
        client()->setPlayerSettingEventHandler(other.get());
    }
    frames(1);  // the pool lets the room go
    EXPECT_EQ(client()->getPlayerSettingEventHandler(), nullptr);
}

TEST_F(EvolutionResult, AReplyWithThreeIdsShowsThoseThree)
{
    RefPtr<Item> old = own(kEvolvingDevil, 30);
    RefPtr<Item> evolved = Item::createItemDevilCardFromDevil(old->itemEvolveID, 1);
    Array* ids = Array::create();
    // Three ids are a complete answer and are shown in the order given. They are chosen as 3, 5
    // and 7 so that a swapped slot would be noticed.
    for (int id : {3, 5, 7}) ids->addObject(Integer::create(id));
    room()->devilEvolveCompleted(true, old.get(), evolved.get(), ids);
    UpgradeAnimLayer* layer = room()->getUpgradeAnimLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(showsElement(layer->elementCardSprite1.get(), 3));
    EXPECT_TRUE(showsElement(layer->elementCardSprite2.get(), 5));
    EXPECT_TRUE(showsElement(layer->elementCardSprite3.get(), 7));
}

}  // namespace
