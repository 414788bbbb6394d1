// The draw board card: its faces and frames, its glow and the shared pick
// sound, holding and the reveal.
#include <gtest/gtest.h>

#include "Battle/Item.h"
#include "Deck/CardSprite.h"
#include "DrawShopWorld.h"
#include "Panel/DrawCardChoiceItem.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {

class BoardCard : public drawshoptest::DrawShopWorld, public ::testing::Test {
protected:
    // The frames must be in the shared cache before a card or frameOf looks one up by name.
    BoardCard() { SpriteFrameCache::getInstance()->addSpriteFramesWithFile("draw_card.plist"); }
    DrawCardChoiceItem* makeCard()
    {
        DrawCardChoiceItem* card = DrawCardChoiceItem::create(nullptr, nullptr);
        scene->addChild(card);
        return card;
    }
    // Turns a sprite back into a frame name by comparing it with the two known rarity frames. An
    // empty string means there is no sprite, and "?" means a sprite that shows neither frame.
    std::string frameOf(Sprite* sprite) const
    {
        if (!sprite) return "";
        for (const char* name : {"draw_card_silvercard_frame.png", "draw_card_goldcard_frame.png"})
            if (sprite->isFrameDisplayed(SpriteFrameCache::getInstance()->spriteFrameByName(name))) return name;
        return "?";
    }
};

TEST_F(BoardCard, RarityGivesTheFrameAndTheGoldGlowAndANewCardReplacesBoth)
{
    // Devil 4 gets the silver frame without a glow, devil 5 the gold frame with one, and devil 3
    // no frame at all.
    struct Case {
        int devil;
        const char* frame;
        bool gold;
    } cases[] = {{4, "draw_card_silvercard_frame.png", false}, {5, "draw_card_goldcard_frame.png", true}, {3, "", false}};
    DrawCardChoiceItem* card = makeCard();
    EXPECT_EQ(card->getContentSize().width, 75.5f);
    EXPECT_EQ(card->getContentSize().height, 92);
    for (const Case& c : cases) {
        // The same card is reused, so each pass also proves that the previous frame and glow were
        // replaced: silver, then gold, then none.
        card->setID(Item::createItemDevilCardFromDevil(c.devil, 1));
        EXPECT_EQ(frameOf(card->getRarityFrame()), c.frame) << c.devil;
        EXPECT_EQ(card->getShowGoldEffect(), c.gold) << c.devil;
        EXPECT_EQ(card->getItemID(), c.devil);
        EXPECT_TRUE(card->getIsDevil());
        ASSERT_TRUE(card->getCardFace());
        EXPECT_EQ(card->getCardFace()->getParent(), card);
        if (card->getRarityFrame()) {
            EXPECT_FALSE(card->getRarityFrame()->isVisible());  // until revealed
        }
    }
    CardSprite* face = card->getCardFace();
    card->setID(Item::createItemElementCard(2));
    EXPECT_TRUE(card->getIsElement());
    EXPECT_EQ(face->getParent(), nullptr);  // the old face is gone
    // A null item empties the card: the id falls back to -1 and the face is dropped.
    card->setID(nullptr);
    EXPECT_EQ(card->getItemID(), -1);
    EXPECT_EQ(card->getCardFace(), nullptr);
    EXPECT_FALSE(card->getIsElement());
}

TEST_F(BoardCard, FifteenGlowingCardsPlayThePickSoundOncePerCycle)
{
    std::vector<DrawCardChoiceItem*> cards;
    for (int i = 0; i < 15; ++i) cards.push_back(makeCard());
    // The flag is static and shared by all cards, so it is cleared first; a value left by an
    // earlier test could keep every card here silent.
    DrawCardChoiceItem::hasGlowSoundCard = false;
    for (DrawCardChoiceItem* card : cards) card->setAvailable(true);
    cards[1]->setAvailable(true);  // twice: still one loop
    EXPECT_EQ(cards[1]->getHoldGlow()->getNumberOfRunningActions(), 1u);
    clearSounds();
    // 6.1 s reaches just past the pulse that starts at 6 s. If all 15 cards played their own
    // sound, the count would be 60 instead of 4.
    advance(6.1f);
    EXPECT_EQ(playedSounds("SE_KeyShining.mp3"), 4);  // at the start of each 2-second pulse: 0, 2, 4 and 6 s

    // The panel clears the flag on each pick status: again one card carries it.
    DrawCardChoiceItem::hasGlowSoundCard = false;
    // The cards are already glowing here, so this also shows that a repeated call restarts the
    // sound cycle from 0 s.
    for (DrawCardChoiceItem* card : cards) card->setAvailable(true);
    clearSounds();
    advance(4.1f);
    EXPECT_EQ(playedSounds("SE_KeyShining.mp3"), 3);  // at 0, 2 and 4 s
}

TEST_F(BoardCard, HoldingStopsThePulseAndTheRevealEndsRevealedWithItsFrameLate)
{
    DrawCardChoiceItem* card = makeCard();
    // Starts the pulse, so that the hold has a running action to stop; a held card glows steadily
    // at full opacity instead.
    card->setAvailable(true);
    card->pickHold(true);
    EXPECT_TRUE(card->getHold());
    EXPECT_TRUE(card->getHoldGlow()->isVisible());
    EXPECT_EQ(card->getHoldGlow()->getOpacity(), 255);
    EXPECT_EQ(card->getHoldGlow()->getNumberOfRunningActions(), 0u);
    card->pickHold(false);
    EXPECT_FALSE(card->getHoldGlow()->isVisible());

    // Devil 5 has both a rarity frame and a gold glow, so the late appearance of each can be
    // checked.
    card->setID(Item::createItemDevilCardFromDevil(5, 1));
    card->setAvailable(true);
    EXPECT_EQ(card->animateReveal(true), 0.5f);
    // 0.4 s is still inside the 0.5 s reveal; the next 0.2 s brings the total to 0.6 s, past its
    // end.
    advance(0.4f);
    EXPECT_FALSE(card->getIsRevealed());
    EXPECT_FALSE(card->getRarityFrame()->isVisible());
    EXPECT_FALSE(card->getGoldGlow()->isVisible());
    advance(0.2f);
    EXPECT_TRUE(card->getIsRevealed());
    EXPECT_FALSE(card->getHoldGlow()->isVisible());
    EXPECT_TRUE(card->getRarityFrame()->isVisible());
    EXPECT_TRUE(card->getGoldGlow()->isVisible());
    EXPECT_TRUE(card->getCardFace()->isVisible());
}

TEST_F(BoardCard, EachAnimationAnswersItsLength)
{
    DrawCardChoiceItem* card = makeCard();
    card->setID(Item::createItemDevilCardFromDevil(1, 1));
    // Without animation the cover takes effect at once and answers 0, so the checks below need no
    // clock advance.
    EXPECT_EQ(card->animateCover(false), 0);
    EXPECT_TRUE(card->getCardBack()->isVisible());
    EXPECT_FALSE(card->getCardFace()->isVisible());
    EXPECT_EQ(card->animateShow(), 1.3f);
    advance(1.4f);
    EXPECT_TRUE(card->getCardFace()->isVisible());
    EXPECT_FALSE(card->getWhiteCover()->isVisible());
    // These four calls follow each other with no time between them, since just their returned
    // lengths matter. The last one, the 0.5 s hide, is then run out by advancing 0.6 s.
    EXPECT_EQ(card->animateCover(true), 1.0f);
    EXPECT_EQ(card->animateHideBack(), 0.25f);
    EXPECT_EQ(card->animateShowBack(), 0.25f);
    EXPECT_EQ(card->animateHide(), 0.5f);
    advance(0.6f);
    EXPECT_FALSE(card->isVisible());
}

}  // namespace
