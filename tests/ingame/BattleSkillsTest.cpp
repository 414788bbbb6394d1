// The skill-use overlay and what the player's side casts through it: the
// overlay's own set-up and binding, the dimming of a cooling card, the use
// of a ready devil card and its guards, Suit Transformation; and the two
// small scene-file classes beside it.
#include <gtest/gtest.h>

#include <string>

#include "BattleLayerWorld.h"
#include "Battle/SkillImprovedAttack.h"
#include "base/String.h"
#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "Core/PlayerStatLayerLoader.h"
#include "Core/TowerDevilCardSpriteLoader.h"
#include "Deck/CardSprite.h"
#include "Deck/DeckManager.h"
#include "InGame/DevilIconSprite.h"
#include "InGame/PlayerStatLayer.h"
#include "InGame/TowerDevilCardSprite.h"
#include "InGame/UseSkillLayer.h"
#include "Tutorial/TutorialManager.h"
#include "labels/LabelBMFont.h"
#include "labels/LabelTTF.h"
#include "scene/Layer.h"
#include "scene/LayerColor.h"

namespace {

// Opens the skill overlay for a team card, runs its action and checks what becomes of the card,
// the hand and the input lock. The game step, the tutorial state and the active side are set by
// hand instead of being reached through a running battle loop, and the clock is moved just far
// enough to see each stage. The hero's items and the deck outlive a single case, so tests with
// several cases clear what they use first. Two smaller scene-file classes are only loaded and
// checked for their bindings.
GameManager* game() { return GameManager::sharedManager(); }
DeckManager* deck() { return DeckManager::sharedManager(); }

// Starts every test in a state where a devil card may be used: tutorial finished and the loop at
// the send step.
class BattleSkillsTest : public BattleLayerWorld {
protected:
    void SetUp() override
    {
        // The base set-up comes first, so that the two values written after it are not overwritten
        // by it.
        BattleLayerWorld::SetUp();
        game()->getGameData()->tutorialStartState = TutorialManager::FinishedState;
        game()->_curLoopState = GameLoopState_SendCard;
    }
    // A team card in slot 0 with an attack skill and that cooldown.
    Item* teamCard(int cooldown)
    {
        Item* item = equip(0);
        engine::Dictionary* data = engine::Dictionary::create();
        data->setObject(engine::String::create("Improved Attack"), "skillGroup");
        data->setObject(engine::String::create("Sharp Claw"), "skillDisplayName");
        data->setObject(engine::String::create("Strikes harder"), "skillDisplayDes");
        // An empty list of parameters is enough, since these tests never look at how strong the
        // attack skill is.
        data->setObject(engine::Array::create(), "skillParamValueArry");
        item->attackSkill = SkillImprovedAttack::skill(data);
        item->setItemDevilCardMaxCD(cooldown);
        // The icon board is loaded again after the card has changed, so its icon shows the new
        // cooldown.
        battle->loadDevilIconBoardLayer();
        return item;
    }
};

TEST_F(BattleSkillsTest, AFreshOverlayShowsNoSkillAndItsCardAtItsCorner)
{
    // Created directly, without its scene file, so what is checked here comes from the class's own
    // set-up.
    UseSkillLayer* overlay = UseSkillLayer::create();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->isHeroSkill);
    // A slot number starts at 0, so -1 means that no team card has been chosen yet.
    EXPECT_EQ(overlay->skillItemPos, -1);
    ASSERT_NE(overlay->skillCardSprite, nullptr);
    EXPECT_EQ(overlay->skillCardSprite->getPosition(), engine::Vec2(50, 400));
    EXPECT_EQ(overlay->skillCardSprite->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(overlay->skillCardSprite->getParent(), overlay);
}

TEST_F(BattleSkillsTest, TheScenesBindTheirPartsAndAWrongKindStaysEmpty)
{
    const std::string before = asserts().empty() ? "" : asserts().back();
    UseSkillLayer* overlay = UseSkillLayer::create();
    overlay->onAssignCCBMemberVariable(overlay, "skillNameLabel", engine::LabelTTF::create("", "Arial", 12));
    // A plain node is not a label, so the member stays null and an assert box is raised. The
    // unknown name after it must not raise one, which is why the last box still has to name this
    // class.
    overlay->onAssignCCBMemberVariable(overlay, "skillCDLabel", engine::Node::create());
    overlay->onAssignCCBMemberVariable(overlay, "somethingElse", engine::Node::create());
    EXPECT_NE(overlay->skillNameLabel, nullptr);
    EXPECT_EQ(overlay->skillCDLabel, nullptr);
    ASSERT_FALSE(asserts().empty());
    EXPECT_NE(asserts().back().find("Classes/InGame/UseSkillLayer"), std::string::npos);

    auto* card = dynamic_cast<TowerDevilCardSprite*>(GameLayerFlowController::loadCCBISprite(
        "TowerDevilCardSprite.ccbi", "TowerDevilCardSprite", GameLayerFlowController::getLayerDefaultNodeLoaderLibrary(),
        TowerDevilCardSpriteLoader::loader()));
    ASSERT_NE(card, nullptr);
    EXPECT_NE(card->cardSprite, nullptr);
    EXPECT_NE(card->shineEffectSprite, nullptr);
    EXPECT_NE(card->cardManaLabel, nullptr);

    auto* panel = dynamic_cast<PlayerStatLayer*>(GameLayerFlowController::loadCCBILayerWithDefaultLoader(
        "PlayerStatLayer.ccbi", "PlayerStatLayer", PlayerStatLayerLoader::loader()));
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->devilCardSpriteLayer, nullptr);
    EXPECT_NE(panel->pokerHandDmgLabelLayer, nullptr);
    EXPECT_NE(panel->comboDmgLabel, nullptr);
}

TEST_F(BattleSkillsTest, ACoolingCardsOverlayDimsTheScreenBehindItsIcon)
{
    struct Case {
        const char* what;
        int cooldown;
        bool screenDimmed;
    };
    const Case cases[] = {{"cooling down", 2, true}, {"ready", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The hero keeps its items between cases. Without this the card from the case before would
        // still sit in slot 0.
        hero->itemDevilCardArry->removeAllObjects();
        Item* item = teamCard(c.cooldown);
        battle->loadUseDevilCardLayer(item);
        UseSkillLayer* overlay = battle->getUseSkillLayer();
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->skillItemPos, 0);
        EXPECT_EQ(overlay->skillCDLabel->getString(), std::to_string(c.cooldown));
        // The screen is dimmed only for a card that still cools down; a ready card leaves it
        // bright.
        EXPECT_EQ(battle->getDarkLayer() != nullptr, c.screenDimmed);
        EXPECT_NE(battle->getExtraDarkLayer(), nullptr) << "the bars are always dimmed";
        // The method is a menu callback, and the null sender shows that it does not need the
        // button. It has to take away both dark layers as well, also when only one was added.
        battle->removeUseSkillLayer(nullptr);
        EXPECT_EQ(battle->getUseSkillLayer(), nullptr);
        EXPECT_EQ(battle->getDarkLayer(), nullptr);
        EXPECT_EQ(battle->getExtraDarkLayer(), nullptr);
    }
}

TEST_F(BattleSkillsTest, AReadyDevilCardBecomesAHandCardAndTheLockEndsWithTheResort)
{
    Item* item = teamCard(0);
    // A cooldown of 0 is not enough by itself; the card must also be marked as ready before it can
    // be used.
    item->setItemDevilCardReady();
    // The only plain card in the hand, so it has to be the one that turns into the devil card.
    CardObject* plain = giveHandCard(CardNum_7, CardSuit_Club);
    plain->initSprite();
    battle->getBotLayer()->addChild(plain->getSprite());
    battle->loadUseDevilCardLayer(item);
    battle->runSkillAction(nullptr);
    EXPECT_TRUE(item->isItemDevilCardActive());
    EXPECT_TRUE(battle->isUsingSkill);
    // The overlay closes at once, but the hand card is still plain here because it changes only
    // during the flash. Input stays locked in between.
    EXPECT_EQ(battle->getUseSkillLayer(), nullptr);
    EXPECT_FALSE(plain->isDevilCard());
    advance(0.15f);
    EXPECT_TRUE(plain->isDevilCard()) << "after the flash's first tenth";
    // 0.35 s after the use in total. The lock must be gone by then, or the player could not touch
    // the cards again.
    advance(0.2f);
    EXPECT_FALSE(battle->isUsingSkill);
}

TEST_F(BattleSkillsTest, ADestroyedOrDiscardedHandCardLeavesTheHandWhichRefillsASecondLater)
{
    struct Case {
        const char* what;
        bool discard;
        unsigned int discarded;  // devil cards in the discard pile afterwards
    };
    const Case cases[] = {{"destroyed", false, 0}, {"discarded", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The deck is shared, so the hand and the discard pile of the first case would spoil the
        // counts of the second.
        deck()->cleanDeck();
        clearSounds();
        CardObject* card = castingCard(0);
        deck()->transferCard(card, CardBelongTo_PlayerHand);
        card->initSprite();
        battle->getBotLayer()->addChild(card->getSprite());
        // The refill draws from this pile, so it needs enough cards to bring an empty hand up to
        // its maximum.
        for (int n = 0; n < 10; ++n) deck()->transferCard(CardObject::normalCard(CardNum_2, CardSuit_Club), CardBelongTo_Deck);
        // Keeps the card alive, since leaving the hand may drop the last other reference and its
        // sprite is read afterwards.
        engine::RefPtr<CardObject> held = card;
        if (c.discard)
            battle->discardCard(card->getSprite(), card);
        else
            battle->destroyDevilCard(card->getSprite(), card);
        EXPECT_EQ(deck()->getDeckArry(CardBelongTo_PlayerHand)->count(), 0u);
        EXPECT_EQ(deck()->devilCardDiscardArray->count(), c.discarded);
        EXPECT_EQ(held->getSprite() == nullptr, !c.discard) << "a destroyed card takes its sprite along";
        EXPECT_EQ(effectsPlayed("SE_CardSort.mp3"), 1) << "the hand re-sorts at once";
        // Two looks around the one-second mark: at 0.9 s the hand is still empty, at 1.1 s it is
        // full.
        advance(0.9f);
        EXPECT_EQ(deck()->getDeckArry(CardBelongTo_PlayerHand)->count(), 0u);
        advance(0.2f);
        EXPECT_EQ(deck()->getDeckArry(CardBelongTo_PlayerHand)->count(),
                  static_cast<unsigned int>(game()->getPlayerCardMaxNum()))
            << "the draw a second later";
        // Ends whatever is still waiting on the layer, so no late draw reaches into the next case
        // after its deck was cleaned.
        battle->stopAllActions();
    }
}

TEST_F(BattleSkillsTest, ADevilCardIsUsedOnlyReadyOnThePlayersSendWithAPlainCard)
{
    struct Case {
        const char* what;
        bool ready, playersTurn, sendStep, plainCard;
    };
    // Every row breaks exactly one of the four conditions, so a card that gets used anyway shows
    // which guard let it through.
    const Case cases[] = {
        {"not ready", false, true, true, true},
        {"the devil's turn", true, false, true, true},
        {"another step", true, true, false, true},
        {"no plain hand card", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hero->itemDevilCardArry->removeAllObjects();
        deck()->cleanDeck();
        Item* item = teamCard(c.ready ? 0 : 2);
        if (c.ready) item->setItemDevilCardReady();
        CardObject* card = giveHandCard(CardNum_7, CardSuit_Club);
        // A card that lies on the board is still in the hand array but can no longer be turned
        // into a devil card.
        if (!c.plainCard) card->cardBoardPos = engine::Vec2(0, 2);
        c.playersTurn ? game()->setPlayerActive() : game()->setDevilActive();
        game()->_curLoopState = c.sendStep ? GameLoopState_SendCard : GameLoopState_DrawCard;
        battle->loadUseDevilCardLayer(item);
        battle->runSkillAction(nullptr);
        // Long enough for a use to show: a hand card changes after a tenth of a second, so a late
        // change would be seen here too.
        advance(0.3f);
        EXPECT_FALSE(card->isDevilCard());
        EXPECT_FALSE(item->isItemDevilCardActive());
        EXPECT_FALSE(battle->isUsingSkill);
        EXPECT_EQ(battle->getUseSkillLayer(), nullptr) << "the overlay closes";
    }
}

TEST_F(BattleSkillsTest, SuitTransformationChangesNothingAndLetsInputGoAtOnce)
{
    // Set by hand, as it would be while a skill runs. The skill has nothing to animate, so it must
    // release the lock itself or input would stay blocked.
    battle->isUsingSkill = true;
    battle->setSkillSuitTransformation();
    advanceFrames(2);
    EXPECT_FALSE(battle->isUsingSkill);
}

TEST_F(BattleSkillsTest, AJailEndsWithTheBattle)
{
    Item* leader = teamCard(2);
    ParamObject bag;
    // Index 2 holds the number of turns in jail. The card in slot 0 is the only one equipped, so
    // it is the one that is locked up.
    bag._values[2] = 3;
    battle->setDevilSkillImprison(bag);
    ASSERT_EQ(leader->itemImprisonedTurns, 3);
    // The item lives on after the battle, so turns left over here would still hold the card in the
    // next one.
    battle->cleanGame();
    EXPECT_EQ(leader->itemImprisonedTurns, 0);
}

}  // namespace
