// The playing cards as the card sprite draws them from the sample art: each
// of the 52 cards and the joker reads differently from every other one (by
// its rank and suit, not by a few pixels), and rank and suit sit inside the card.
#include <string>
#include <vector>

#include "Core/GameConstants.h"
#include "Deck/CardSprite.h"
#include "PictureTest.h"
#include "effects/RenderTexture.h"
#include "scene/Scene.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {

// A face drawn alone on a clear picture of the card's own size.
std::vector<uint32_t> drawnFace(CardSprite* card)
{
    const Size size = card->getContentSize();
    RenderTexture* target = RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    target->beginWithClear(0, 0, 0, 0);
    card->setPosition(Vec2(size.width / 2, size.height / 2 + 1));  // the sprite stands a point below
    card->visit();
    target->end();
    Image* image = target->getImage();
    std::vector<uint32_t> pixels;
    for (int y = 0; y < image->getHeight(); ++y)
        for (int x = 0; x < image->getWidth(); ++x) pixels.push_back(image->pixelAt(x, y));
    return pixels;
}

// How many pixels of two faces differ clearly (a channel by more than 64).
int clearlyDifferentPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    int count = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            const int delta = static_cast<int>((a[i] >> shift) & 0xff) - static_cast<int>((b[i] >> shift) & 0xff);
            if (delta > 64 || delta < -64) {
                ++count;
                break;
            }
        }
    }
    return count;
}

bool inside(const Rect& inner, const Size& card)
{
    return inner.getMinX() >= 0 && inner.getMinY() >= 0 && inner.getMaxX() <= card.width &&
           inner.getMaxY() <= card.height;
}

const char* const kRanks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
const char* const kSuits[] = {"club", "diamond", "heart", "spade"};

}  // namespace

TEST(CardFacePicture, EveryCardAndTheJokerReadDifferentlyWithRankAndSuitInsideTheCard)
{
    SKIP_WITHOUT_RENDERER();
    picturetest::Stage stage;
    std::vector<std::string> names;
    std::vector<std::vector<uint32_t>> faces;
    for (int suit = CardSuit_Club; suit <= CardSuit_Spade; ++suit) {
        for (int number = CardNum_A; number <= CardNum_K; ++number) {
            CardSprite* card = CardSprite::create();
            ASSERT_NE(card, nullptr);
            card->setNormalCardSprite(static_cast<CardNum>(number), static_cast<CardSuit>(suit));
            const std::string name = std::string(kRanks[number]) + " of " + kSuits[suit];
            const Size size = card->getContentSize();
            EXPECT_TRUE(inside(card->numSprite->boundingBox(), size)) << name << ": the rank leaves the card";
            EXPECT_TRUE(inside(card->suitSprite->boundingBox(), size)) << name << ": the suit leaves the card";
            names.push_back(name);
            faces.push_back(drawnFace(card));
        }
    }
    CardSprite* joker = CardSprite::create();
    joker->setJokerSprite();
    names.push_back("the joker");
    faces.push_back(drawnFace(joker));

    // Two ranks of a suit differ only in the 12 x 14 rank frame; a tenth of
    // its pixels clearly changed is a glyph of its own, not a few pixels of noise.
    constexpr int kClearlyDifferent = 12 * 14 / 10;
    for (size_t i = 0; i < faces.size(); ++i)
        for (size_t j = i + 1; j < faces.size(); ++j)
            EXPECT_GE(clearlyDifferentPixels(faces[i], faces[j]), kClearlyDifferent) << names[i] << " and " << names[j];
}

TEST(CardFacePicture, AllFiftyTwoCardsTheJokerAndTheBack)
{
    SKIP_WITHOUT_RENDERER();
    picturetest::Stage stage;
    // Six columns of nine rows, a suit after another, then the joker and the back.
    for (int i = 0; i < 54; ++i) {
        CardSprite* card = CardSprite::create();
        if (i < 52) card->setNormalCardSprite(static_cast<CardNum>(i % 13), static_cast<CardSuit>(i / 13));
        else if (i == 52) card->setJokerSprite();
        else card->showCardBackSprite();
        card->setPosition(Vec2(27 + 53 * (i % 6), 568 - 32 - 61 * (i / 6)));
        stage.scene->addChild(card);
    }
    EXPECT_TRUE(picturetest::matchesReference(stage.picture(), "card_faces"));
}
