// The battle as a player sees it once the cards are dealt: the board's cards,
// the full hand rising out of the hand's board, the hero and the devil and the
// bars, drawn on the test clock.
#include "BattleScreenWorld.h"
#include "Deck/DeckManager.h"
#include "PictureTest.h"
#include "renderer/Renderer.h"
#include "scene/Director.h"

using namespace engine;

using BattlePicture = BattleScreenWorld;

TEST_F(BattlePicture, TheBoardAndAFullHandAfterTheDeal)
{
    SKIP_WITHOUT_RENDERER();
    startBattle();
    runLoop(4);
    ASSERT_EQ(DeckManager::sharedManager()->getDeckArry(CardBelongTo_PlayerHand)->count(), 7u);
    ASSERT_TRUE(Director::getInstance()->drawFrame());
    EXPECT_TRUE(picturetest::matchesReference(Renderer::getInstance()->readFrame(), "battle_board"));
}
