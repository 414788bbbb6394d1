// The smaller effects: a check line charging, the devil's attack flash, the
// discard puff, the fireball and its explosion, particle lifetimes, the
// floating word's guard, the banner and the tinted copy of a sprite.
#include <gtest/gtest.h>

#include <string>

#include "BattleLayerWorld.h"
#include "Battle/Effect.h"
#include "Core/GameManager.h"
#include "Deck/DeckManager.h"
#include "InGame/PackedList.h"
#include "UIBase/AnimSprite.h"
#include "base/Log.h"
#include "effects/ParticleSystem.h"
#include "labels/LabelBMFont.h"
#include "labels/LabelTTF.h"
#include "scenefile/AnimationManager.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrame.h"
#include "textures/Image.h"
#include "textures/Texture2D.h"

namespace {

// Adds a stopwatch to the battle world. The tests start an effect through battle, fetch its record
// with getEffectByType, look at the nodes in its numbered slots and then time how long the list
// keeps it.
class BattleWordsTest : public BattleLayerWorld {
protected:
    // How long the effect stays in the list (whole frames, ticking as the battle loop does).
    float secondsInList(Effect* effect)
    {
        // Holds a reference for the whole loop. Once the list drops the effect, nothing else need
        // keep it alive, and a freed address could be taken by a new effect that containsObject
        // would mistake for this one.
        engine::RefPtr<Effect> kept = effect;
        int frames = 0;
        // The list is checked before a frame is run, so an effect that is not in it yields 0. The
        // cap of 600 frames turns an effect that never leaves into a wrong duration instead of an
        // endless loop.
        while (battle->getEffectArry()->containsObject(effect) && frames < 600) {
            advanceFrames(1);
            ++frames;
        }
        // The result is a whole number of frames, so callers compare with EXPECT_NEAR; a tolerance
        // of 0.07 s is about two frames at thirty to the second.
        return static_cast<float>(frames) * engine::TestClock::FRAME_SECONDS;
    }
};

TEST_F(BattleWordsTest, ACheckLineChargesItsSlotsShowingTheGlowOnlyOnThePlayersTurn)
{
    GameManager* game = GameManager::sharedManager();
    // Slot tags count along the rows of a three by three board: the left column is 1, 4, 7 and the
    // rising diagonal 7, 5, 3. The combo count picks the sound, so 6 must play SE_MakeCombo6.mp3.
    struct Case {
        bool playersTurn;
        int line;
        int slots[3];
        int comboCount;
        const char* sound;
    };
    const Case cases[] = {{true, CheckLine_LeftColumn, {1, 4, 7}, 1, "SE_MakeCombo1.mp3"},
                          {false, CheckLine_RisingDiagonal, {7, 5, 3}, 6, "SE_MakeCombo6.mp3"}};
    for (const Case& c : cases) {
        clearSounds();
        if (c.playersTurn) game->setPlayerActive();
        else game->setDevilActive();
        // Set before the charge starts, because the sound is chosen and played inside
        // setBattleBoardEffect; no frame runs before it is counted below.
        game->_comboCount = c.comboCount;
        battle->setBattleBoardEffect(c.line);
        for (int tag : c.slots) {
            auto* slot = dynamic_cast<AnimSprite*>(battle->getCardSlotSprite(tag));
            ASSERT_NE(slot, nullptr) << tag;
            EXPECT_STREQ(slot->getAnimationName(), "Charge") << tag;
            // The glow is the slot's child with tag 0. The slot itself charges on both sides'
            // turns; just this child is hidden on the devil's.
            EXPECT_EQ(slot->getChildByTag(0)->isVisible(), c.playersTurn) << tag;
        }
        EXPECT_EQ(effectsPlayed(c.sound), 1) << c.sound;
        for (engine::Node* ring : battle->magicCircleContainer->getChildren()) EXPECT_EQ(ring->getOpacity(), 80);
        // The slots run the animation themselves, so the effect list stays empty and has nothing
        // to clean up afterwards.
        EXPECT_EQ(battle->getEffectArry()->count(), 0u) << "a charge makes no record";
    }
    // The manager is shared, so the second row's devil turn and combo count of 6 would otherwise
    // stay set after the test.
    game->setPlayerActive();
    game->_comboCount = 0;
}

TEST_F(BattleWordsTest, TheDevilsAttackFlashesMirroredOverTheCombatantForSixTenths)
{
    battle->addDevilAttackEffect(packed::list({hero, packed::integerText(2)}));
    Effect* flash = battle->getEffectByType(EffectType_DevilAttack);
    ASSERT_NE(flash, nullptr);
    engine::Node* picture = flash->getEffectNode(1);
    ASSERT_NE(picture, nullptr);
    // A horizontal scale of -1 mirrors the picture left to right without changing its size.
    EXPECT_FLOAT_EQ(picture->getScaleX(), -1);
    EXPECT_EQ(picture->getPosition(), battle->getAvatarSprite(hero)->getPosition());
    EXPECT_EQ(picture->getZOrder(), 3);
    // No frame has run since the effect was added, so this measures its whole life.
    EXPECT_NEAR(secondsInList(flash), 0.6f, 0.07f);
}

TEST_F(BattleWordsTest, TheDiscardPuffPlaysItsOwnTimelineWhereTheCardStood)
{
    engine::Sprite* card = engine::Sprite::create();
    card->setPosition(engine::Vec2(100, 175));
    // The card joins the layer first, so its position is in the layer's coordinates when the puff
    // takes it over.
    battle->addChild(card);
    battle->setDiscardEffect(card, nullptr);
    Effect* puff = battle->getEffectByType(EffectType_Discard);
    ASSERT_NE(puff, nullptr);
    ASSERT_NE(puff->getEffectNode(5), nullptr);
    EXPECT_EQ(puff->getEffectNode(5)->getPosition(), engine::Vec2(100, 175));
    // The puff's timeline sets this length. The tolerance is wider than in the other tests, three
    // frames instead of two.
    EXPECT_NEAR(secondsInList(puff), 0.5f, 0.1f);
}

TEST_F(BattleWordsTest, TheFireballFliesThenExplodesWhereItLands)
{
    engine::LogCapture log;
    // The list holds the combatant and then two points as x and y. The last pair, 250 and 320, is
    // where the explosion is expected further down.
    battle->addFireballAttackEffect(packed::list({hero, packed::coordinateText(60), packed::coordinateText(300),
                                                  packed::coordinateText(250), packed::coordinateText(320)}));
    EXPECT_TRUE(log.contains("addFireballAttackEffect!"));
    Effect* fireball = battle->getEffectByType(EffectType_Particle);
    ASSERT_NE(fireball, nullptr);
    auto* system = dynamic_cast<engine::ParticleSystem*>(fireball->getEffectNode(4));
    ASSERT_NE(system, nullptr);
    EXPECT_FLOAT_EQ(system->getDuration(), 0.5f);
    // Shows that the explosion is not made together with the fireball, so finding one after the
    // flight proves that the landing made it.
    EXPECT_EQ(battle->getEffectByType(EffectType_Explosion), nullptr);
    // Exactly the particle system's duration: the explosion has to exist by the end of the flight,
    // with no further wait.
    advance(0.5f);
    Effect* explosion = battle->getEffectByType(EffectType_Explosion);
    ASSERT_NE(explosion, nullptr);
    EXPECT_EQ(explosion->getEffectNode(4)->getPosition(), engine::Vec2(250, 320));
    EXPECT_FLOAT_EQ(explosion->getEffectNode(4)->getScale(), 0.5f);
}

TEST_F(BattleWordsTest, AParticleEffectLivesItsFilesDurationOrTheOneGiven)
{
    // A duration of 0 means that the length written in the particle file applies, 1 s for this
    // one; any other value in the table replaces it.
    struct Case {
        const char* what;
        float duration;
        float lives;
    };
    const Case cases[] = {{"the file's own", 0, 1.0f}, {"two seconds", 2, 2.0f}};
    for (const Case& c : cases) {
        battle->addGeneralParticleEffect("PE_DevilCardActive.plist", engine::Vec2(160, 100), c.duration);
        Effect* particles = battle->getEffectByType(EffectType_Particle);
        ASSERT_NE(particles, nullptr) << c.what;
        EXPECT_EQ(particles->getEffectNode(4)->getZOrder(), 10);
        // Timing the effect also runs it to its end, so the list holds no older particle effect
        // when the next row looks one up by type.
        EXPECT_NEAR(secondsInList(particles), c.lives, 0.07f) << c.what;
    }
    // The list form: whole seconds in item 3.
    battle->addGeneralParticleEffect(packed::list({engine::String::create("explode.plist"), packed::integerText(100),
                                                   packed::integerText(200), packed::integerText(1)}));
    // The previous rows have left the list, so this is the burst just added. Items 1 and 2 of the
    // list became its position, 100 and 200.
    Effect* burst = battle->getEffectByType(EffectType_Particle);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getEffectNode(4)->getPosition(), engine::Vec2(100, 200));
    EXPECT_NEAR(secondsInList(burst), 1.0f, 0.07f);
}

TEST_F(BattleWordsTest, AFloatingWordAskedForWhileOneShowsIsNotShown)
{
    Effect* first = battle->addFloatingWordEffect("x1.5", engine::Vec2(160, 300), "futura_md_bt_bold.fnt", 0.5f);
    ASSERT_NE(first, nullptr);
    // The second request returns the effect already showing instead of null, so a caller can't
    // tell from the pointer alone that its word was refused. The text and position it passed are
    // dropped.
    EXPECT_EQ(battle->addFloatingWordEffect("x2.0", engine::Vec2(160, 300), "futura_md_bt_bold.fnt", 0.5f), first);
    EXPECT_EQ(battle->getEffectArry()->count(), 1u);
    EXPECT_EQ(dynamic_cast<engine::LabelBMFont*>(first->getEffectNode(2))->getString(), "x1.5");
    // The 0.5 passed in is not the whole life: the word stays about 0.9 s in the list, and the
    // guard lasts as long.
    EXPECT_NEAR(secondsInList(first), 0.9f, 0.07f);
    Effect* next = battle->addFloatingWordEffect("x2.0", engine::Vec2(160, 300), "futura_md_bt_bold.fnt", 0.5f);
    EXPECT_NE(next, nullptr);
    // The text is what proves that this is a new word. Comparing pointers would not do, since a
    // new effect may be given the address of the freed one.
    EXPECT_EQ(dynamic_cast<engine::LabelBMFont*>(next->getEffectNode(2))->getString(), "x2.0");
}

TEST_F(BattleWordsTest, TheFixedWordsHaveEveryGlyphInTheirFonts)
{
    // Capturing has to start before the words are built, or a complaint about a glyph made while
    // the text is set would be missed and the check below would pass for nothing.
    engine::LogCapture log(false);
    battle->addPopUpWordEffect("無效!", engine::Vec2(250, 350), "futura_md_bt_bold.fnt");
    battle->addPopUpWordEffectWithPNGBg("爆擊!!", "battle_effect_inGameCritical.png", engine::Vec2(250, 350));
    battle->setStatNode(DebuffType_Poison, 999);
    EXPECT_FALSE(log.containsSubstring("no glyph")) << "the sample fonts hold the battle's fixed words";
    Effect* popUp = battle->getEffectByType(EffectType_PopUpWord);
    ASSERT_NE(popUp, nullptr);
    EXPECT_NEAR(secondsInList(popUp), 1.2f, 0.07f);
}

TEST_F(BattleWordsTest, OneBannerTakesTheNewTextAndItsReleaseFadesItAway)
{
    // Unlike the floating word, which keeps its first text, the banner is reused and takes the
    // later one: two calls leave one effect that reads as the second asked.
    battle->addGeneralDebuffEffect("3回合後逃跑");
    battle->addGeneralDebuffEffect("2回合後逃跑");
    ASSERT_EQ(battle->getEffectArry()->count(), 1u);
    Effect* banner = battle->getEffectByType(EffectType_DevilMessage);
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->isHold);
    auto* text = dynamic_cast<engine::LabelTTF*>(banner->getEffectNode(3));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "2回合後逃跑");
    // Kept by reference because its opacity and parent are read after the effect has left the
    // list.
    engine::RefPtr<engine::Node> background = banner->getEffectNode(1);
    // The text is a child of the background, so moving the background carries the text along.
    EXPECT_EQ(text->getParent(), background.get());
    advance(0.3f);
    EXPECT_FLOAT_EQ(background->getPositionX(), 273);
    EXPECT_TRUE(battle->isEffectArryNoEffect()) << "a held banner never holds the turn";

    // Starts a fade and does not drop the effect at once: at 0.2 s the background is still partly
    // visible, and by 0.4 s the effect has left the list and the background its parent.
    battle->removeEffect(EffectType_DevilMessage);
    advance(0.2f);
    EXPECT_GT(background->getOpacity(), 0) << "still fading";
    advance(0.2f);
    EXPECT_EQ(battle->getEffectByType(EffectType_DevilMessage), nullptr);
    EXPECT_EQ(background->getParent(), nullptr);
}

// ---- the tinted copy

engine::Sprite* spriteOfPixels(int width, int height, bool rotated)
{
    // A half-transparent picture with one opaque red corner (the top-left of the upright frame).
    const int sheetWidth = rotated ? height : width, sheetHeight = rotated ? width : height;
    // A rotated frame needs a sheet with its sides swapped: an upright 4 by 2 picture lies on a
    // sheet 2 wide and 4 high.
    engine::Image* sheet = engine::Image::createFilled(sheetWidth, sheetHeight, 220, 10, 255, 128);
    // A frame stored rotated lies turned a quarter clockwise: its top-left is the sheet's top-right.
    sheet->setPixel(rotated ? sheetWidth - 1 : 0, 0, 255, 0, 0, 255);
    engine::Texture2D* texture = engine::Texture2D::createWithImage(sheet);
    // The rectangle and size stay those of the upright picture even when rotated; the flag alone
    // says how it lies on the sheet.
    engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(
        texture, engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), rotated, engine::Vec2(),
        engine::Size(static_cast<float>(width), static_cast<float>(height)));
    return engine::Sprite::createWithSpriteFrame(frame);
}

TEST_F(BattleWordsTest, ATintedCopyBrightensOrPaintsEveryPixelKeepingItsAlphaForAnyFrame)
{
    struct Case {
        bool light;
        uint32_t body;    // RGBA of the half-transparent pixels
        uint32_t corner;  // of the opaque top-left pixel
    };
    // With light, each colour channel gains 50 up to 255 and the blue tint plays no part: 220, 10,
    // 255 becomes 255, 60, 255 and the red corner 255, 50, 50. Without light, the tint replaces
    // the colour. Alpha stays 128 or 255 in both.
    const Case cases[] = {{true, 0xFF3CFF80u, 0xFF3232FFu}, {false, 0x0000FF80u, 0x0000FFFFu}};
    for (bool rotated : {false, true}) {
        engine::Sprite* original = spriteOfPixels(4, 2, rotated);
        original->setPosition(engine::Vec2(90, 90));
        original->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        for (const Case& c : cases) {
            // Both rows tint the same sprite with the same colour, so a picture kept for reuse
            // must be told apart by the light flag as well.
            engine::Sprite* copy = battle->changeSpriteColorWithLight(original, engine::Color3B(0, 0, 255), c.light);
            ASSERT_NE(copy, nullptr);
            engine::Image* tinted = copy->getTexture()->getImage();
            // The copy is upright whichever way the source lay, so the same size and the same two
            // pixels are checked for both.
            ASSERT_EQ(tinted->getWidth(), 4) << rotated;
            ASSERT_EQ(tinted->getHeight(), 2) << rotated;
            EXPECT_EQ(tinted->pixelAt(0, 0), c.corner) << "rotated " << rotated << " light " << c.light;
            EXPECT_EQ(tinted->pixelAt(3, 1), c.body) << "rotated " << rotated << " light " << c.light;
            // The copy belongs to no node yet; placing it in the scene is left to the caller.
            EXPECT_EQ(copy->getParent(), nullptr);
        }
        EXPECT_EQ(original->getAnchorPoint(), engine::Vec2(0.5f, 0.5f)) << "the given sprite is left as it was";
        EXPECT_EQ(original->getPosition(), engine::Vec2(90, 90));
        // The tint must be written to a new image, because other sprites may share the sheet. On
        // the rotated sheet, 2 wide, the red corner is at x 1.
        EXPECT_EQ(original->getTexture()->getImage()->pixelAt(rotated ? 1 : 0, 0), 0xFF0000FFu);
    }
    engine::LogCapture log;
    EXPECT_EQ(battle->changeSpriteColorWithLight(nullptr, engine::Color3B(1, 2, 3), false), nullptr);
    EXPECT_TRUE(log.containsSubstring("no picture to copy"));
}

TEST_F(BattleWordsTest, EveryCastTintingTheSameGlowGetsANewSpriteOnThePictureMadeTheFirstTime)
{
    engine::Sprite* original = spriteOfPixels(4, 2, false);
    engine::Sprite* first = battle->changeSpriteColorWithLight(original, engine::Color3B(0, 90, 0), false);
    engine::Sprite* again = battle->changeSpriteColorWithLight(original, engine::Color3B(0, 90, 0), false);
    ASSERT_NE(again, first);
    // Two sprites let two casts move and fade independently, while the shared texture spares the
    // second pass over the pixels.
    EXPECT_EQ(again->getTexture(), first->getTexture());
    // One step in one channel, 90 to 91, is enough to need a picture of its own; close colours are
    // not merged.
    EXPECT_NE(battle->changeSpriteColorWithLight(original, engine::Color3B(0, 91, 0), false)->getTexture(),
              first->getTexture());
    // The flip changes which texels appear where, so it has to count when a stored picture is
    // looked up, although frame and colour are the same.
    original->setFlipX(true);
    EXPECT_NE(battle->changeSpriteColorWithLight(original, engine::Color3B(0, 90, 0), false)->getTexture(),
              first->getTexture())
        << "a flipped sprite shows other texels";
}

}  // namespace
