/*
 * Draws one small scene for each kind of node and compares it with a stored picture. Every test
 * checks for a renderer, opens a Stage, fills its scene and takes a frame with picture(), and most
 * also check single pixels, which hold even while the references are being stored anew. Nodes are
 * placed with y counted up from the bottom, but picture rows count down from the top, so a node's
 * y becomes row 568 - y. The sheet, the digit map and the backdrop come from the helpers at the
 * top, and they need a living Stage because its end empties the caches.
 */
#include <gtest/gtest.h>

#include "InGame/InGameLayer.h"
#include "PictureTest.h"
#include "effects/ClippingNode.h"
#include "effects/ParticleSystem.h"
#include "effects/ProgressTimer.h"
#include "effects/RenderTexture.h"
#include "effects/Scale9Sprite.h"
#include "labels/LabelAtlas.h"
#include "labels/LabelBMFont.h"
#include "labels/LabelTTF.h"
#include "renderer/Renderer.h"
#include "scene/Director.h"
#include "scene/LayerColor.h"
#include "scene/LayerGradient.h"
#include "scene/Scene.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteBatchNode.h"
#include "sprites/SpriteFrameCache.h"
#include "textures/TextureCache.h"

using namespace engine;
using picturetest::matchesReference;
using picturetest::Stage;

namespace {
// A 32 × 16 picture whose quarters tell its orientation: red top-left, green
// top-right, blue bottom-left, yellow bottom-right, with a white top row.
void paintQuarters(Image* image, int left, int top, bool turned)
{
    // The loop walks the upright picture in both cases. Stored turned, it fills a region 16 wide
    // and 32 tall: (0, 0) lands at (15, 0), (31, 15) lands at (0, 31), and the white top row
    // becomes the right column.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            uint8_t r = 0, g = 0, b = 0;
            // The white row is tested first, so red and green fill rows 1 to 7 while blue and
            // yellow fill rows 8 to 15.
            if (y == 0) r = g = b = 255;
            else if (y < 8) (x < 16 ? r : g) = 255;
            else if (x < 16) b = 255;
            else r = g = 255;
            // Stored turned clockwise: the picture's (x, y) sits at (15 - y, x) of the region.
            if (turned) image->setPixel(left + 15 - y, top + x, r, g, b, 255);
            else image->setPixel(left + x, top + y, r, g, b, 255);
        }
    }
}

// A sheet with the quarters picture upright, stored turned, and trimmed out of a larger frame.
void loadQuarterSheet()
{
    // The upright picture takes columns 0 to 31 and the turned one columns 32 to 47 over all 32
    // rows, so the two never overlap.
    Image* picture = Image::createFilled(48, 32, 0, 0, 0, 0);
    paintQuarters(picture, 0, 0, false);
    paintQuarters(picture, 32, 0, true);
    // The texture is handed to the frame cache directly, so only the plist has to exist as a file.
    Texture2D* texture = TextureCache::getInstance()->addImage(picture, "quarters.png");
    const std::string folder = picturetest::scratchFolder("quarters");
    const std::string plist = folder + "/quarters.plist";
    auto frame = [](const char* name, const char* rect, const char* offset, bool rotated, const char* source) {
        return std::string("<key>") + name + "</key><dict><key>frame</key><string>" + rect +
               "</string><key>offset</key><string>" + offset + "</string><key>rotated</key>" +
               (rotated ? "<true/>" : "<false/>") + "<key>sourceSize</key><string>" + source + "</string></dict>";
    };
    // The turned entry gives the size of the upright picture, 32 × 16, although it covers 16 × 32
    // in the sheet. The trimmed entry reuses the upright pixels in a 64 × 40 frame. Its offset
    // moves them 8 right and 4 down from the centre, which leaves margins of 24 left, 8 right, 16
    // above and 8 below.
    const std::string text = "<plist><dict><key>frames</key><dict>" +
                             frame("upright.png", "{{0,0},{32,16}}", "{0,0}", false, "{32,16}") +
                             frame("turned.png", "{{32,0},{32,16}}", "{0,0}", true, "{32,16}") +
                             frame("trimmed.png", "{{0,0},{32,16}}", "{8,-4}", false, "{64,40}") +
                             "</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>";
    FILE* file = std::fopen(plist.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    // The file is closed before the cache reads it, as buffered text might not be on disk until
    // then.
    std::fclose(file);
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist, texture);
}

Sprite* quarters(const char* frame, const Vec2& at)
{
    // The frame is looked up by name, so loadQuarterSheet() has to run earlier in the same test.
    Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
    sprite->setPosition(at);
    return sprite;
}

// A character map of the digits: 10 cells of 16 × 24, each a shade with a light border.
std::string writeDigitMap()
{
    Image* map = Image::createFilled(160, 24, 0, 0, 0, 0);
    for (int digit = 0; digit < 10; ++digit) {
        // Two clear pixels stay free on each side of a cell, so a cell cut at the wrong place
        // shows up as a shifted border.
        for (int y = 2; y < 22; ++y) {
            for (int x = 2; x < 14; ++x) {
                const bool border = x == 2 || x == 13 || y == 2 || y == 21;
                // The bar's column tells the digits apart: 0 has it at column 4 and 7 at column
                // 11. 8 and 9 wrap round to columns 4 and 5 and differ from 0 and 1 by their
                // shade, 216 and 233 against 80 and 97.
                const bool bar = y > 4 && y < 20 && x == 4 + (digit % 8);
                const uint8_t shade = uint8_t(80 + digit * 17);
                if (border || bar) map->setPixel(digit * 16 + x, y, 255, 255, 255, 255);
                else map->setPixel(digit * 16 + x, y, shade, uint8_t(255 - shade), 160, 255);
            }
        }
    }
    // The map is saved because the atlas label is created from a file path, not from an image.
    const std::string path = picturetest::scratchFolder("digits") + "/digits.png";
    map->saveToPNG(path);
    return path;
}

void addBackdrop(Scene* scene)
{
    // Order -10 keeps the gradient behind nodes added with the default order and behind the text
    // box at -1.
    scene->addChild(LayerGradient::create(Color4B(40, 40, 80, 255), Color4B(10, 10, 20, 255)), -10);
}
}  // namespace

TEST(ReferencePictureTest, SpritesWithTintsFlipsRotationSkewAndSheetFrames)
{
    SKIP_WITHOUT_RENDERER();
    Stage stage;
    addBackdrop(stage.scene);
    loadQuarterSheet();
    // The entries form rows of three from the top down: the plain frames, the flips, then rotation
    // and skew, then tint and opacity.
    struct Placed {
        const char* frame;
        Vec2 at;
        bool flipX, flipY;
        float rotation, skewX, scale;
        Color3B tint;
        uint8_t opacity;
    } placed[] = {
        {"upright.png", {60, 520}, false, false, 0, 0, 2, Color3B::WHITE, 255},
        {"turned.png", {160, 520}, false, false, 0, 0, 2, Color3B::WHITE, 255},
        {"trimmed.png", {260, 520}, false, false, 0, 0, 2, Color3B::WHITE, 255},
        {"upright.png", {60, 440}, true, false, 0, 0, 2, Color3B::WHITE, 255},
        {"turned.png", {160, 440}, false, true, 0, 0, 2, Color3B::WHITE, 255},
        {"upright.png", {260, 440}, true, true, 0, 0, 2, Color3B::WHITE, 255},
        {"upright.png", {60, 340}, false, false, 30, 0, 2, Color3B::WHITE, 255},
        {"turned.png", {160, 340}, false, false, -90, 0, 2, Color3B::WHITE, 255},
        {"upright.png", {260, 340}, false, false, 0, 25, 2, Color3B::WHITE, 255},
        {"upright.png", {60, 240}, false, false, 0, 0, 2, Color3B(255, 128, 0), 255},
        {"upright.png", {160, 240}, false, false, 0, 0, 2, Color3B::WHITE, 128},
        {"turned.png", {260, 240}, false, false, 45, 0, 1.5f, Color3B(0, 200, 255), 200},
    };
    for (const Placed& p : placed) {
        Sprite* sprite = quarters(p.frame, p.at);
        sprite->setFlipX(p.flipX);
        sprite->setFlipY(p.flipY);
        sprite->setRotation(p.rotation);
        sprite->setSkewX(p.skewX);
        sprite->setScale(p.scale);
        sprite->setColor(p.tint);
        sprite->setOpacity(p.opacity);
        stage.scene->addChild(sprite);
    }
    // Opacity cascades only where asked: the parent's 50% reaches the right child.
    Node* faded = Node::create();
    faded->setOpacity(128);
    faded->setCascadeOpacityEnabled(true);
    faded->addChild(quarters("upright.png", {100, 130}));
    stage.scene->addChild(faded);
    // This parent has the same opacity without the cascade, so its child at x 220 draws in full
    // while the one at x 100 is faded.
    Node* plain = Node::create();
    plain->setOpacity(128);
    plain->addChild(quarters("upright.png", {220, 130}));
    stage.scene->addChild(plain);
    Sprite* glow = quarters("upright.png", {160, 60});
    // Additive blending adds the sprite's colours to the backdrop instead of covering it.
    glow->setBlendFunc(BlendFunc::additive());
    glow->setScale(3);
    stage.scene->addChild(glow);

    Image* frame = stage.picture();
    // An upright frame and the same picture stored turned draw alike.
    for (int dy : {-12, -4, 4, 12}) {
        // Both sprites are centred on row 568 - 520 = 48 and measure 64 × 32 at scale 2, so these
        // offsets stay inside all four quarters and clear of their seams.
        for (int dx : {-24, -8, 8, 24}) {
            EXPECT_EQ(frame->pixelAt(60 + dx, 48 + dy), frame->pixelAt(160 + dx, 48 + dy)) << dx << "," << dy;
        }
    }
    // The sprite's top-left corner is at (28, 32), so pixel (36, 40) is picture pixel (4, 4), in
    // the red quarter.
    EXPECT_EQ(frame->pixelAt(60 - 24, 48 - 8), packRGBA(255, 0, 0, 255));  // red stays top-left
    // In the second row, centred on 568 - 440 = 128, the same spot shows picture column 27 once
    // mirrored, which is green.
    EXPECT_EQ(frame->pixelAt(60 - 24, 128 - 8), packRGBA(0, 255, 0, 255));  // flipped: green top-left
    EXPECT_TRUE(matchesReference(frame, "sprites"));
}

TEST(ReferencePictureTest, ABatchOfOneSheetIsOneDrawCall)
{
    SKIP_WITHOUT_RENDERER();
    Stage stage;
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("card_small.plist");
    SpriteBatchNode* batch = SpriteBatchNode::create("card_small.png");
    ASSERT_NE(batch, nullptr);
    const char* frames[] = {"cardsmall_devilCardBg00.png", "cardsmall_devilCardBg01.png",
                            "cardsmall_devilCardBg02.png", "cardsmall_devilCardBg03.png", "cardsmall_pokerCardBack.png"};
    // The cards stand in five columns and eight rows, one frame to a column, with angles from -15
    // to 14 degrees.
    for (int i = 0; i < 40; ++i) {
        Sprite* card = Sprite::createWithSpriteFrameName(frames[i % 5]);
        card->setPosition(Vec2(40 + float(i % 5) * 60, 60 + float(i / 5) * 62));
        card->setRotation(float(i * 7 % 30) - 15);
        // Three z orders shuffle the drawing order among the children, and the batch still has to
        // come out as one draw call.
        batch->addChild(card, i % 3);
    }
    stage.scene->addChild(batch);
    Image* frame = stage.picture();
    // The count belongs to the last frame drawn, so it is read right after picture(). The scene
    // has no backdrop here, because a gradient outside the batch would need a draw call of its
    // own.
    EXPECT_EQ(Director::getInstance()->getLastFrameDrawCalls(), 1u);
    EXPECT_TRUE(matchesReference(frame, "batch"));
}

TEST(ReferencePictureTest, LabelsInArialMarkerFeltChineseBitmapFontAndAtlas)
{
    SKIP_WITHOUT_RENDERER();
    Stage stage;
    addBackdrop(stage.scene);
    auto place = [&](Node* label, float x, float y) {
        label->setPosition(Vec2(x, y));
        stage.scene->addChild(label);
    };
    place(LabelTTF::create("Gildmarch: Arial 20", "Arial", 20), 160, 530);
    LabelTTF* marker = LabelTTF::create("Marker Felt 24", "Marker Felt", 24);
    marker->setColor(Color3B(255, 220, 80));
    place(marker, 160, 490);
    place(LabelTTF::create("勇者的卡牌 對決", "Arial", 22), 160, 450);
    // The text box is 200 × 60 and centred on (160, 390), so it reaches from (60, 360) to (260,
    // 420). The pale layer below is placed by its bottom-left corner and covers the same area,
    // which makes the alignment visible.
    LabelTTF* wrapped = LabelTTF::create("A boxed text that wraps onto more than one line, right aligned", "Arial", 14,
                                         Size(200, 60), TextHAlignment::Right, TextVAlignment::Center);
    place(wrapped, 160, 390);
    LayerColor* box = LayerColor::create(Color4B(255, 255, 255, 40), 200, 60);
    box->setPosition(Vec2(60, 360));
    // Order -1 puts the box behind the text although it is added later, and still in front of the
    // gradient.
    stage.scene->addChild(box, -1);
    LabelTTF* faded = LabelTTF::create("Faded and turned", "Arial", 16);
    faded->setOpacity(140);
    faded->setRotation(-12);
    place(faded, 160, 320);
    LabelBMFont* bitmap = LabelBMFont::create("x150% 12/40", "picture_font.fnt");
    ASSERT_NE(bitmap, nullptr);
    place(bitmap, 160, 250);
    LabelBMFont* centred = LabelBMFont::create("Level 7\nDevil Lord", "picture_font.fnt", 0, TextHAlignment::Center);
    centred->setColor(Color3B(120, 255, 160));
    place(centred, 160, 180);
    // Cell size and first character have to match the digit map: '7' is seven cells after '0', so
    // its cell starts at column 7 × 16 = 112.
    LabelAtlas* atlas = LabelAtlas::create("0123456789", writeDigitMap(), 16, 24, '0');
    ASSERT_NE(atlas, nullptr);
    place(atlas, 80, 80);
    EXPECT_TRUE(matchesReference(stage.picture(), "labels"));
}

TEST(ReferencePictureTest, NineSliceKeepsItsCornersAtEverySize)
{
    SKIP_WITHOUT_RENDERER();
    Stage stage;
    addBackdrop(stage.scene);
    Image* frame9 = Image::createFilled(30, 30, 60, 140, 220, 255);
    for (int i = 0; i < 30; ++i) {
        for (int j = 0; j < 30; ++j) {
            const bool corner = (i < 10 || i >= 20) && (j < 10 || j >= 20);
            const bool edge = i < 3 || i >= 27 || j < 3 || j >= 27;
            if (corner) frame9->setPixel(i, j, 250, 200, 40, 255);
            // The white edge is painted after the gold corner and wins where they meet: (1, 1) is
            // white, (5, 5) gold and (15, 5) stays blue.
            if (edge) frame9->setPixel(i, j, 255, 255, 255, 255);
        }
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(frame9, "panel.png");
    // The first panel keeps the texture's own size; the others stretch it by different amounts
    // across and upwards.
    const Size sizes[] = {{30, 30}, {120, 40}, {60, 160}, {260, 120}};
    const Vec2 places[] = {{40, 500}, {200, 500}, {60, 300}, {160, 120}};
    for (int i = 0; i < 4; ++i) {
        // The inner rectangle starts at (10, 10) and is 10 × 10, so 10 pixels remain on each side
        // as fixed borders.
        Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, 30, 30)),
                                                                  Rect(10, 10, 10, 10));
        panel->setContentSize(sizes[i]);
        panel->setPosition(places[i]);
        stage.scene->addChild(panel);
    }
    Image* frame = stage.picture();
    // A corner keeps its 10 points whatever the size: the 260-wide panel's left corner is gold.
    EXPECT_EQ(frame->pixelAt(30 + 5, 568 - 60 - 5), packRGBA(250, 200, 40, 255));
    // The panel's bottom-left corner is at (30, 60). Fifteen points in is already past the
    // 10-point corner, so the blue middle shows. Stretched as a whole, the gold would reach about
    // 87 points in and this pixel would be gold too.
    EXPECT_EQ(frame->pixelAt(30 + 15, 568 - 60 - 5), packRGBA(60, 140, 220, 255));
    EXPECT_TRUE(matchesReference(frame, "nine_slice"));
}

TEST(ReferencePictureTest, BarAndRadialProgress)
{
    SKIP_WITHOUT_RENDERER();
    Stage stage;
    addBackdrop(stage.scene);
    loadQuarterSheet();
    // For a bar, the midpoint is the side it grows from and the rate picks the axis: the first
    // grows from the left, the second from the right and the third from the bottom. The radial
    // timers vary the share, the direction and the centre.
    struct Timer {
        ProgressTimer::Type type;
        Vec2 midpoint, rate;
        float percentage;
        bool reverse;
        Vec2 at;
    } timers[] = {
        {ProgressTimer::Type::Bar, {0, 0.5f}, {1, 0}, 30, false, {80, 500}},
        {ProgressTimer::Type::Bar, {1, 1}, {1, 0}, 60, false, {240, 500}},
        {ProgressTimer::Type::Bar, {0, 0}, {0, 1}, 50, false, {80, 400}},
        {ProgressTimer::Type::Radial, {0.5f, 0.5f}, {1, 1}, 30, false, {240, 400}},
        {ProgressTimer::Type::Radial, {0.5f, 0.5f}, {1, 1}, 75, false, {80, 260}},
        {ProgressTimer::Type::Radial, {0.5f, 0.5f}, {1, 1}, 40, true, {240, 260}},
        {ProgressTimer::Type::Radial, {0.2f, 0.3f}, {1, 1}, 90, false, {160, 120}},
    };
    for (const Timer& t : timers) {
        ProgressTimer* timer = ProgressTimer::create(Sprite::createWithSpriteFrameName("upright.png"));
        timer->setType(t.type);
        timer->setMidpoint(t.midpoint);
        timer->setBarChangeRate(t.rate);
        timer->setReverseDirection(t.reverse);
        timer->setPercentage(t.percentage);
        timer->setScale(4);
        timer->setPosition(t.at);
        stage.scene->addChild(timer);
    }
    Image* frame = stage.picture();
    // The 30% bar from the left shows its first 38 points and nothing after.
    EXPECT_EQ(frame->pixelAt(80 - 64 + 30, 88), packRGBA(0, 0, 255, 255));
    // At scale 4 the bar is 128 points wide from x 16, and 30% of that is 38.4, so 45 points in
    // nothing is drawn. Column 5 of the same row serves as the backdrop's colour, since the
    // gradient changes only from row to row.
    EXPECT_EQ(frame->pixelAt(80 - 64 + 45, 88), frame->pixelAt(5, 88));
    EXPECT_TRUE(matchesReference(frame, "progress"));
}

TEST(ReferencePictureTest, ClippingByStencilInvertedAndByAlphaThreshold)
{
    SKIP_WITHOUT_RENDERER();
    Stage stage;
    addBackdrop(stage.scene);
    // A soft disc: opaque in the middle, fading to nothing at the rim.
    Image* disc = Image::createFilled(64, 64, 255, 255, 255, 0);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const float dx = float(x) - 31.5f, dy = float(y) - 31.5f;
            // Alpha falls evenly with the distance from the centre: 249 at pixel (31, 31), about
            // half at 16 pixels and 0 from 32 on. The clamp keeps the corners, which lie further
            // out, from going negative.
            const float fade = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy) / 32);
            disc->setPixel(x, y, 255, 255, 255, uint8_t(fade * 255));
        }
    }
    Texture2D* discTexture = TextureCache::getInstance()->addImage(disc, "disc.png");
    // Each call builds new stripes, because a node can have only one parent. They are 12 wide with
    // gaps of 4 and reach from x -64 to 60 around the clip's origin.
    auto stripes = [] {
        Node* content = Node::create();
        for (int i = 0; i < 8; ++i) {
            LayerColor* stripe = LayerColor::create(Color4B(uint8_t(i * 30), uint8_t(255 - i * 30), 120, 255), 12, 140);
            stripe->setPosition(Vec2(float(i) * 16 - 64, -70));
            content->addChild(stripe);
        }
        return content;
    };
    // With a threshold of 1 the stencil's whole square clips, about 51 points to each side at
    // scale 1.6. With 0.5 only the part of the disc above half alpha does, a circle of about 26
    // points.
    struct Clip {
        bool inverted;
        float threshold;
        Vec2 at;
    } clips[] = {{false, 1, {90, 440}}, {true, 1, {230, 440}}, {false, 0.5f, {90, 230}}, {true, 0.5f, {230, 230}}};
    for (const Clip& c : clips) {
        Sprite* stencil = Sprite::createWithTexture(discTexture);
        stencil->setScale(1.6f);
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setInverted(c.inverted);
        clip->setAlphaThreshold(c.threshold);
        clip->addChild(stripes());
        clip->setPosition(c.at);
        stage.scene->addChild(clip);
    }
    // Clips nest: the inner one shows only inside both.
    ClippingNode* outer = ClippingNode::create(LayerColor::create(Color4B(255, 255, 255, 255), 120, 40));
    ClippingNode* inner = ClippingNode::create(Sprite::createWithTexture(discTexture));
    inner->setAlphaThreshold(0.1f);
    inner->addChild(stripes());
    outer->addChild(inner);
    outer->setPosition(Vec2(160, 80));
    inner->setPosition(Vec2(20, 20));
    stage.scene->addChild(outer);
    Image* frame = stage.picture();
    // No clip reaches column 5, so it gives the bare backdrop of a row.
    auto background = [&](int row) { return frame->pixelAt(5, row); };
    // Sixty points left of the centre is outside the square but inside the first stripe, which
    // spans -64 to -52. The stripe would therefore show here if the clip did nothing.
    EXPECT_EQ(frame->pixelAt(90 - 60, 568 - 440), background(568 - 440)) << "outside the plain clip's box";
    EXPECT_NE(frame->pixelAt(230 - 60, 568 - 440), background(568 - 440)) << "inverted: outside the stencil shows";
    EXPECT_EQ(frame->pixelAt(90 + 45, 568 - 230), background(568 - 230)) << "below the alpha threshold nothing shows";
    // The centre column falls in the stripe from 0 to 12, where the disc's alpha is far above the
    // threshold.
    EXPECT_NE(frame->pixelAt(90, 568 - 230), background(568 - 230)) << "the disc's opaque middle shows";
    EXPECT_TRUE(matchesReference(frame, "clipping"));
}

TEST(ReferencePictureTest, ParticlesWithAFixedSeedOnTheClock)
{
    SKIP_WITHOUT_RENDERER();
    Stage stage;
    ParticleSystem* sparks = ParticleSystem::create("picture_sparks.plist");
    ASSERT_NE(sparks, nullptr);
    // The seed is set before the clock moves, so the same particles are born in every run and the
    // picture can be compared.
    sparks->setRandomSeed(7);
    sparks->setPosition(Vec2(160, 200));
    stage.scene->addChild(sparks);
    stage.clock.advance(1.0f);
    // The emitter moves; free particles stay behind as a trail.
    sparks->setPosition(Vec2(200, 260));
    stage.clock.advance(0.5f);
    // A count is asked for as well, so an emitter that gives out nothing fails even while
    // references are being stored.
    EXPECT_GT(sparks->getParticleCount(), 20u);
    EXPECT_TRUE(matchesReference(stage.picture(), "particles"));
}

TEST(ReferencePictureTest, RenderTextureDrawsNodesAndShowsThemAsASprite)
{
    SKIP_WITHOUT_RENDERER();
    Stage stage;
    addBackdrop(stage.scene);
    loadQuarterSheet();
    RenderTexture* target = RenderTexture::create(100, 80);
    ASSERT_NE(target, nullptr);
    // The clear colour turns into bytes as 0.2 × 255 = 51 and 0.6 × 255 = 153, the values checked
    // further down.
    target->beginWithClear(0.2f, 0.6f, 0.2f, 1);
    Sprite* first = quarters("upright.png", {30, 40});
    first->setScale(1.5f);
    // Between beginWithClear() and end(), a visit draws into the texture instead of the screen.
    // These nodes never join the scene, so the frame shows them only through the target.
    first->visit();
    Sprite* second = quarters("turned.png", {70, 40});
    second->setRotation(45);
    second->visit();
    LabelTTF* caption = LabelTTF::create("RT", "Arial", 18);
    caption->setPosition(Vec2(50, 12));
    caption->visit();
    target->end();
    // The picture is read after end(), once drawing into the target is finished. Pixel (1, 1) lies
    // clear of both sprites and the caption, so it holds the bare clear colour.
    EXPECT_EQ(target->getImage()->pixelAt(1, 1), packRGBA(51, 153, 51, 255));
    Sprite* shown = target->getSprite();
    ASSERT_NE(shown, nullptr);
    target->setPosition(Vec2(110, 380));
    target->setScale(2);
    stage.scene->addChild(target);
    Image* frame = stage.picture();
    // Its sprite shows the picture at the node's place: 200 × 160 up from (110, 380).
    EXPECT_EQ(frame->pixelAt(112, 568 - 380 - 2), packRGBA(51, 153, 51, 255));
    // Two points left of the node's x the backdrop has to show, which would fail if the sprite
    // were centred on the node instead of starting there.
    EXPECT_EQ(frame->pixelAt(108, 568 - 380 - 2), frame->pixelAt(5, 568 - 380 - 2));
    EXPECT_TRUE(matchesReference(frame, "render_texture"));
}

TEST(ReferencePictureTest, RecolouredSpritesOfTheBattleLayer)
{
    SKIP_WITHOUT_RENDERER();
    Stage stage;
    addBackdrop(stage.scene);
    loadQuarterSheet();
    // The battle layer is not added to the scene; the test only calls its recolouring method.
    InGameLayer* battle = InGameLayer::create();
    Sprite* original = quarters("upright.png", {80, 400});
    original->setScale(3);
    stage.scene->addChild(original);
    // All three recoloured sprites are made from the same original, which stays on stage beside
    // them for comparison.
    Sprite* silhouette = battle->changeSpriteColorWithLight(original, Color3B(255, 255, 255), false);
    ASSERT_NE(silhouette, nullptr);
    silhouette->setPosition(Vec2(240, 400));
    silhouette->setScale(3);
    stage.scene->addChild(silhouette);
    Sprite* tinted = battle->changeSpriteColorWithLight(original, Color3B(222, 212, 255), false);
    ASSERT_NE(tinted, nullptr);
    tinted->setPosition(Vec2(80, 200));
    tinted->setScale(3);
    tinted->setOpacity(180);
    stage.scene->addChild(tinted);
    Sprite* brightened = battle->changeSpriteColorWithLight(original, Color3B(50, 50, 50), true);
    ASSERT_NE(brightened, nullptr);
    brightened->setPosition(Vec2(240, 200));
    brightened->setScale(3);
    stage.scene->addChild(brightened);
    Image* frame = stage.picture();
    // At scale 3 the silhouette's top-left corner is at (192, 144), so pixel (210, 178) is picture
    // pixel (6, 11). That one is blue in the original and has to come out pure white.
    EXPECT_EQ(frame->pixelAt(240 - 30, 568 - 400 + 10), packRGBA(255, 255, 255, 255));
    EXPECT_TRUE(matchesReference(frame, "recoloured"));
}

TEST(ReferencePictureTest, ShowAllLetterboxesAWiderFrameInBlack)
{
    SKIP_WITHOUT_RENDERER();
    // Both heights are 568, so the design is shown at scale 1 and the spare width is split into
    // two bars of (480 - 320) / 2 = 80 pixels.
    Stage stage(Size(480, 568), Size(320, 568));
    stage.scene->addChild(LayerColor::create(Color4B(200, 60, 60, 255)));
    LabelTTF* label = LabelTTF::create("320 x 568 in 480 x 568", "Arial", 18);
    label->setPosition(Vec2(160, 284));
    stage.scene->addChild(label);
    Image* frame = stage.picture();
    // The picture has the size of the frame, not of the design. The test stops here if it does
    // not, since the reads below go as far as column 440.
    ASSERT_EQ(frame->getWidth(), 480);
    EXPECT_EQ(frame->pixelAt(40, 300), packRGBA(0, 0, 0, 255)) << "left bar";
    EXPECT_EQ(frame->pixelAt(440, 300), packRGBA(0, 0, 0, 255)) << "right bar";
    // Column 100 is 20 points into the design, where the red layer has to show right up to the top
    // rows.
    EXPECT_EQ(frame->pixelAt(100, 10), packRGBA(200, 60, 60, 255)) << "the design starts 80 pixels in";
    EXPECT_TRUE(matchesReference(frame, "letterbox"));
}
