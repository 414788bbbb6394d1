/*
 * Checks how a menu item built around a card shares ownership of it. The item holds the card
 * twice, as its normal picture and as its card node, and the tests replace the picture or destroy
 * the item to see what is left. Emptying the autorelease pool first makes the reference counts
 * exact.
 */
#include <gtest/gtest.h>

#include "Deck/CardSprite.h"
#include "PlayerSetting/ItemSprite.h"
#include "PopupWorld.h"
#include "scenefile/AnimationManager.h"
#include "UIElement/CCMenuCardItemSprite.h"

using namespace engine;
using popuptest::PopupWorld;

TEST(CardMenuItem, CardWithoutSelectedPictureShowsInEveryState)
{
    PopupWorld world;
    CardSprite* card = CardSprite::create();
    card->setContentSize(Size(60, 80));
    RefPtr<CCMenuCardItemSprite> item = CCMenuCardItemSprite::create(card, nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getCardNode(), card);
    EXPECT_EQ(item->getNormalImage(), card);
    EXPECT_EQ(item->getSelectedImage(), nullptr);
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    EXPECT_EQ(card->getParent(), item.get());
    EXPECT_EQ(item->getContentSize(), Size(60, 80));

    // With no selected picture to switch to, the item must leave the card visible.
    item->selected();
    EXPECT_TRUE(card->isVisible());
    item->unselected();
    item->setEnabled(false);
    EXPECT_TRUE(card->isVisible());
}

TEST(CardMenuItem, CardOutlivesItsPictureSlot)
{
    PopupWorld world;
    CardSprite* card = CardSprite::create();
    RefPtr<CCMenuCardItemSprite> item = CCMenuCardItemSprite::create(card, nullptr);
    item->setNormalImage(Sprite::create());
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(item->getCardNode(), card);
    // The pool and the picture slot have let go, so this one reference is the item's own hold on
    // its card node.
    EXPECT_EQ(card->retainCount(), 1u);
}

TEST(CardMenuItem, DestroyingTheItemCutsACardRoomSpritesAnimationManagerOnly)
{
    struct Case {
        const char* name;
        bool cardRoomSprite;
        bool managerKept;
    };
    const Case cases[] = {{"card-room sprite", true, false}, {"other anim sprite", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PopupWorld world;
        // The casts give both branches of the conditional one common type.
        RefPtr<AnimSprite> sprite = c.cardRoomSprite ? static_cast<AnimSprite*>(ItemSprite::create())
                                                     : static_cast<AnimSprite*>(CardSprite::create());
        sprite->setAnimationManager(AnimationManager::create());
        AutoreleasePool::getInstance()->clear();
        {
            RefPtr<CCMenuCardItemSprite> item = CCMenuCardItemSprite::create(sprite.get(), nullptr);
            // create leaves the item in the pool; unless it is emptied here, the item would
            // outlive the block and its destructor would not have run.
            AutoreleasePool::getInstance()->clear();
        }
        EXPECT_EQ(sprite->retainCount(), 1u);  // only the test's own reference is left
        // Destroying the item takes the animation manager from an ItemSprite, while a CardSprite
        // keeps its own.
        EXPECT_EQ(sprite->getAnimationManager() != nullptr, c.managerKept);
        EXPECT_EQ(sprite->getParent(), nullptr);
    }
}
