// The small card picture of every slot: its stack of covers, the level and
// ATK labels, its states and the slot's bookkeeping.
#include <gtest/gtest.h>

#include "CardRoomWorld.h"
#include "Core/Utilities.h"
#include "labels/LabelBMFont.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
// The tests drive a single card sprite through its setters and read back which covers are visible,
// what the labels say and where they stand. The children's order matters as much as their
// visibility, because later children are drawn over earlier ones. Emptying a slot changes only
// what is seen, while the ids and flags stay for the caller to reset.
class CardSprites : public CardRoomWorld {
protected:
    bool wantsRoom() const override { return false; }
};

// The sample album's devil 1 tops out at level 10.
constexpr int kDevil = 1;
constexpr int kDevilMaxLevel = 10;
}  // namespace

TEST_F(CardSprites, AFreshSpriteShowsTheBlankOverTheCardBackAndZeroes)
{
    RefPtr<ItemSprite> sprite = ItemSprite::create();
    EXPECT_EQ(sprite->getContentSize(), sprite->cardBackSprite->getContentSize());
    EXPECT_TRUE(sprite->cardBackSprite->isVisible());
    EXPECT_TRUE(sprite->blankCoverSprite->isVisible());
    EXPECT_TRUE(sprite->glowSprite->isVisible());
    EXPECT_EQ(sprite->slotAtkLabel->getString(), "0");
    EXPECT_EQ(sprite->slotLevelLabel->getString(), "0");
    // Bottom to top: back, placeholder, blank, shine, face, ATK, level.
    const std::vector<Node*>& stack = sprite->getChildren();
    // Comparing the whole list checks the order and also that the sprite has no further children.
    // A new layer has to be entered here at its drawing position.
    const std::vector<Node*> expected = {sprite->cardBackSprite.get(), sprite->placeholderSprite.get(),
                                         sprite->blankCoverSprite.get(), sprite->glowSprite.get(),
                                         sprite->faceSprite.get(), sprite->slotAtkLabel.get(),
                                         sprite->slotLevelLabel.get()};
    EXPECT_EQ(stack, expected);
    // Both ids start at -1, meaning that no card is held or shown.
    EXPECT_EQ(sprite->uniqueID, -1);
    EXPECT_EQ(sprite->shownCardID, -1);
}

TEST_F(CardSprites, TheLevelReadsMaxOnlyAtTheShownDevilsMaximum)
{
    RefPtr<ItemSprite> sprite = ItemSprite::create();
    // A level is compared with the maximum of the devil on display. Level 10 therefore reads
    // "Lv.MAX" on devil 1 but "Lv.10" when no devil is shown.
    struct Case {
        const char* name;
        int devil;  // 0: none shown
        int level;
        const char* text;
    } cases[] = {{"at the maximum", kDevil, kDevilMaxLevel, "Lv.MAX"},
                 {"one below", kDevil, kDevilMaxLevel - 1, "Lv.9"},
                 {"no devil shown", 0, kDevilMaxLevel, "Lv.10"},
                 {"a devil the album lacks", 999, 1, "Lv.1"}};
    for (const Case& c : cases) {
        RefPtr<ItemSprite> fresh = ItemSprite::create();
        // The devil comes before the level, because the level text is chosen when the level is
        // set.
        if (c.devil) fresh->setItemDevilCardSprite(c.devil);
        fresh->setItemSpriteLevel(c.level);
        EXPECT_EQ(fresh->slotLevelLabel->getString(), c.text) << c.name;
        EXPECT_TRUE(fresh->slotLevelLabel->isVisible()) << c.name;
    }
    sprite->setItemCardATKLabel(1234);
    EXPECT_EQ(sprite->slotAtkLabel->getString(), "1234");
    // Setting the ATK text does not reveal the label, while setting the level above leaves that
    // label visible.
    EXPECT_FALSE(sprite->slotAtkLabel->isVisible());
}

TEST_F(CardSprites, StatesMoveTheLevelLabelAndUnknownOnesActAsNormal)
{
    // States 1, 3 and 5 lower the level label to -7.2; the other states keep it at 7.2. The values
    // 7 and -1 lie outside the known states and must give the same place as state 0.
    struct Case {
        int state;
        float levelY;
    } cases[] = {{0, 7.2f}, {1, -7.2f}, {2, 7.2f}, {3, -7.2f}, {4, 7.2f}, {5, -7.2f}, {6, 7.2f}, {7, 7.2f}, {-1, 7.2f}};
    for (const Case& c : cases) {
        RefPtr<ItemSprite> sprite = ItemSprite::create();
        sprite->setItemSpriteState(c.state);
        EXPECT_EQ(sprite->slotLevelLabel->getPosition(), Vec2(24.5f, c.levelY)) << c.state;
    }
    RefPtr<ItemSprite> faceDown = ItemSprite::create();
    faceDown->setItemSpriteState(itemCardState_FaceDown);
    // The last child is drawn on top, so face down is reached by order and not by hiding the face.
    EXPECT_EQ(faceDown->getChildren().back(), faceDown->cardBackSprite.get()) << "the back covers the face";
    RefPtr<ItemSprite> hidden = ItemSprite::create();
    hidden->setItemSpriteState(itemCardState_HideBlank);
    EXPECT_FALSE(hidden->blankCoverSprite->isVisible());
}

TEST_F(CardSprites, EmptyingASlotKeepsItsBookkeepingAndTheDevilMovesDownOnce)
{
    RefPtr<ItemSprite> sprite = ItemSprite::create();
    sprite->setItemDevilCardSprite(kDevil);
    // The id and the three flags get values other than a fresh sprite's, so a reset by mistake
    // would be noticed.
    sprite->uniqueID = 42;
    sprite->slotTouchDisabled = true;
    sprite->showInUseMark = true;
    sprite->slotDetailDisabled = true;
    sprite->setEmptySlot();
    EXPECT_FALSE(sprite->faceSprite->isVisible());
    EXPECT_FALSE(sprite->slotLevelLabel->isVisible());
    EXPECT_FALSE(sprite->glowSprite->isVisible());
    EXPECT_TRUE(sprite->cardBackSprite->isVisible());
    EXPECT_EQ(sprite->uniqueID, 42);
    // The shown id outlives the hidden face, so it cannot be used to tell whether a slot is empty.
    EXPECT_EQ(sprite->shownCardID, kDevil);
    EXPECT_TRUE(sprite->slotTouchDisabled && sprite->showInUseMark && sprite->slotDetailDisabled);
    // The equip variant also hides the card back, which leaves the blank cover to be seen.
    sprite->setEmptySlotForEquipCard();
    EXPECT_FALSE(sprite->cardBackSprite->isVisible());
    EXPECT_TRUE(sprite->blankCoverSprite->isVisible());

    const Vec2 face = sprite->faceSprite->getPosition();
    const Vec2 level = sprite->slotLevelLabel->getPosition();
    sprite->setItemDevilPosition();
    const Vec2 movedFace = sprite->faceSprite->getPosition();
    EXPECT_LT(movedFace.y, face.y);
    EXPECT_EQ(sprite->slotLevelLabel->getPosition(), level - Vec2(0, 8));
    // A second call must change nothing, or a slot refreshed twice would sink by another 8 points.
    sprite->setItemDevilPosition();
    EXPECT_EQ(sprite->faceSprite->getPosition(), movedFace);
    EXPECT_EQ(sprite->slotLevelLabel->getPosition(), level - Vec2(0, 8));
}
