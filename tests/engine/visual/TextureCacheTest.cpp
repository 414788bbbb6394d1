/*
 * Checks the shared texture cache and the image decoding beneath it against real bytes: PNGs
 * written to a scratch folder, JPEGs encoded in memory and stored regression files. The fixture
 * gives each test a folder named after it and afterwards empties the global cache and the
 * autorelease pool, so neither textures nor pending releases reach the next test. Reference counts
 * are read only after the pool has been cleared, when just the lasting holders are left. Failures
 * are checked from two sides: the call's answer and the captured log.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>


#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "textures/TextureCache.h"
#include "JpegWriting.h"
#include "VisualTestSupport.h"

using namespace engine;

namespace {
class TextureCacheTest : public ::testing::Test {
protected:
    // scratchFolder deletes and recreates the folder, so files from an earlier run cannot satisfy
    // a test.
    void SetUp() override { folder = visualtest::scratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name()); }
    void TearDown() override
    {
        TextureCache::getInstance()->removeAllTextures();
        AutoreleasePool::getInstance()->clear();
    }
    std::string folder;
};

std::vector<unsigned char> encodeJpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b)
{
    return jpegwriting::writeJpeg(width, height, jpegwriting::flat(r, g, b));
}
}  // namespace

TEST_F(TextureCacheTest, OneTexturePerPathHeldOnceByTheCache)
{
    const std::string path = visualtest::writePng(folder, "card.png", 12, 7, 10, 20, 30, 40);
    Texture2D* first = TextureCache::getInstance()->addImage(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TextureCache::getInstance()->addImage(path), first);
    EXPECT_EQ(TextureCache::getInstance()->textureForKey(path), first);
    // Drops the pending autoreleases; the single reference counted next is the cache's own.
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(first->retainCount(), 1u);
    EXPECT_EQ(first->getPixelsWide(), 12);
    EXPECT_EQ(first->getPixelsHigh(), 7);
    EXPECT_EQ(first->getContentSize(), Size(12, 7));
    // The colours come back as written, not multiplied by alpha: at alpha 40, multiplying would
    // turn 30 into about 5.
    EXPECT_EQ(first->getImage()->pixelAt(3, 3), packRGBA(10, 20, 30, 40));
}

TEST_F(TextureCacheTest, RemovingUnusedTexturesKeepsThoseSomeoneHolds)
{
    auto* cache = TextureCache::getInstance();
    RefPtr<Texture2D> held = cache->addImage(visualtest::writePng(folder, "held.png", 4, 4));
    const std::string unusedPath = visualtest::writePng(folder, "unused.png", 4, 4);
    // The returned pointer is dropped on purpose, so after the pool is cleared nobody but the
    // cache holds this texture.
    cache->addImage(unusedPath);
    AutoreleasePool::getInstance()->clear();
    // One reference is the cache's, the other the RefPtr's.
    EXPECT_EQ(held->retainCount(), 2u);

    cache->removeUnusedTextures();

    EXPECT_EQ(cache->textureForKey(unusedPath), nullptr);
    EXPECT_EQ(cache->textureForKey(folder + "/held.png"), held.get());
    // Removes by texture instead of by path. Only the cache's reference goes, so the count falls
    // from 2 to 1 and the object stays valid for the next check.
    cache->removeTexture(held);
    EXPECT_EQ(held->retainCount(), 1u);
    EXPECT_EQ(cache->count(), 0u);
}

TEST_F(TextureCacheTest, UnreadableImagesAnswerNullAndNameTheFile)
{
    // Starts with the genuine eight-byte PNG signature, so the failure has to come from what
    // follows it.
    visualtest::writeText(folder + "/broken.png", "\x89PNG\r\n\x1a\n but not really");
    visualtest::writeText(folder + "/text.jpg", "hello");
    struct Case {
        const char* name;
        std::string path;
    } cases[] = {
        {"missing", folder + "/nothing-here.png"},
        {"truncated png", folder + "/broken.png"},
        {"not an image", folder + "/text.jpg"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message from an earlier one cannot count.
        LogCapture logs;
        EXPECT_EQ(TextureCache::getInstance()->addImage(c.path), nullptr) << c.name;
        EXPECT_TRUE(logs.containsSubstring(c.path)) << c.name;
    }
    // A failed load must not leave an entry behind for its path.
    EXPECT_EQ(TextureCache::getInstance()->count(), 0u);
}

TEST_F(TextureCacheTest, JpegBytesDecodeIntoAKeyedTexture)
{
    const auto bytes = encodeJpeg(9, 5, 255, 0, 0);
    // The key is free text and names no file; the lookup below uses the same string.
    Texture2D* texture = TextureCache::getInstance()->addImageWithData(bytes.data(), bytes.size(), "avatar-7");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSizeInPixels(), Size(9, 5));
    // The packed pixel holds red in the top byte and alpha in the lowest. The encoding is lossy,
    // so a red of 254 (0xFE0000FF) passes too.
    const uint32_t pixel = texture->getImage()->pixelAt(4, 2);
    EXPECT_GE(pixel >> 24, 250u);         // red stays red through the lossy round trip
    EXPECT_LE((pixel >> 16) & 0xFF, 5u);
    EXPECT_EQ(pixel & 0xFF, 255u);        // JPEG has no alpha: opaque
    EXPECT_EQ(TextureCache::getInstance()->textureForKey("avatar-7"), texture);

    LogCapture logs;
    const unsigned char half[] = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16};
    EXPECT_EQ(TextureCache::getInstance()->addImageWithData(half, sizeof half, "damaged"), nullptr);
    EXPECT_TRUE(logs.containsSubstring("damaged"));
}

TEST_F(TextureCacheTest, SamplingParametersAndPixelFormatAreRecorded)
{
    // The default is global and applies to textures made while it is set. It is put back right
    // after the load, yet the texture keeps the format it was created with.
    Texture2D::setDefaultAlphaPixelFormat(Texture2D::PixelFormat::RGBA4444);
    Texture2D* texture = TextureCache::getInstance()->addImage(visualtest::writePng(folder, "font.png", 2, 2));
    Texture2D::setDefaultAlphaPixelFormat(Texture2D::PixelFormat::RGBA8888);
    EXPECT_EQ(texture->getPixelFormat(), Texture2D::PixelFormat::RGBA4444);

    texture->setAliasTexParameters();
    EXPECT_FALSE(texture->isAntiAliased());
    texture->generateMipmap();
    texture->setTexParameters({0x2703, 0x2601, 0x812F, 0x812F});
    EXPECT_TRUE(texture->hasMipmaps());
    EXPECT_EQ(texture->getTexParams().minFilter, 0x2703u);
    texture->setAntiAliasTexParameters();
    EXPECT_TRUE(texture->isAntiAliased());
}

TEST_F(TextureCacheTest, SavedPngReadsBackPixelForPixel)
{
    Image* image = Image::createFilled(3, 2, 0, 0, 0, 0);
    // The only set pixel sits in the last column and row, so a flipped or shifted picture would
    // fail the comparison.
    image->setPixel(2, 1, 220, 10, 255, 128);
    ASSERT_TRUE(image->saveToPNG(folder + "/out.png"));
    Image* back = Image::create();
    ASSERT_TRUE(back->initWithImageFile(folder + "/out.png"));
    EXPECT_EQ(back->pixelAt(2, 1), packRGBA(220, 10, 255, 128));
    EXPECT_EQ(back->pixelAt(0, 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(folder + "/out.png.tmp"));
}

namespace {
// Reads a whole file in binary mode. A file that cannot be opened gives an empty vector, which the
// caller has to check.
std::vector<unsigned char> fileBytes(const std::string& path)
{
    std::vector<unsigned char> bytes;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        // An int, so that the byte 0xFF stays distinct from EOF.
        int c;
        while ((c = std::fgetc(file)) != EOF) bytes.push_back(static_cast<unsigned char>(c));
        std::fclose(file);
    }
    return bytes;
}

// Goes through a scratch file because saving writes to a path. Saving must work even one pixel
// beyond MAX_SIDE, so that the refusal tested below comes from decoding.
std::vector<unsigned char> encodePng(int width, int height, const std::string& scratch)
{
    Image* image = Image::createFilled(width, height, 10, 20, 30, 255);
    EXPECT_TRUE(image->saveToPNG(scratch));
    return fileBytes(scratch);
}
}  // namespace

TEST_F(TextureCacheTest, PicturesBeyondTheLimitOrTheirBytesOrCutShortAreRefused)
{
    const std::string regressions = std::string(GILDMARCH_SOURCE_DIR) + "/tests/fuzz/regressions/";
    std::vector<unsigned char> cutJpeg = encodeJpeg(64, 64, 200, 100, 50);
    cutJpeg.resize(cutJpeg.size() / 2);
    // The limit is tried from both sides: MAX_SIDE decodes, MAX_SIDE + 1 does not. The two stored
    // files are tiny but declare huge pictures: 16384 x 16384 at four bytes a pixel would be 1
    // GiB, so the refusal may not depend on the size of the input.
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        bool decodes;
    } cases[] = {
        {"PNG header declaring 16384x16384 in 69 bytes", fileBytes(regressions + "png/huge-header-1gib-allocation.png"), false},
        {"JPEG header declaring 8447x16133 in 145 bytes",
         fileBytes(regressions + "jpeg/huge-header-545mb-allocation-timeout.jpg"), false},
        {"JPEG cut in the middle of its lines", cutJpeg, false},
        {"PNG one pixel wider than the limit", encodePng(Image::MAX_SIDE + 1, 1, folder + "/wide.png"), false},
        {"JPEG one pixel taller than the limit", encodeJpeg(1, Image::MAX_SIDE + 1, 0, 0, 0), false},
        {"PNG as wide as the limit", encodePng(Image::MAX_SIDE, 2, folder + "/limit.png"), true},
        {"flat JPEG as tall as the limit", encodeJpeg(8, Image::MAX_SIDE, 0, 0, 0), true},
    };
    for (const Case& c : cases) {
        // Empty bytes would be refused as well, so a regression file that was not found would
        // otherwise pass for the wrong reason.
        ASSERT_FALSE(c.bytes.empty()) << c.name;
        LogCapture logs;
        RefPtr<Image> image(Image::create());
        EXPECT_EQ(image->initWithImageData(c.bytes.data(), c.bytes.size(), "picture"), c.decodes) << c.name;
        // Checks both directions: a refused picture is logged, an accepted one is not.
        EXPECT_EQ(logs.contains("Image: cannot decode picture"), !c.decodes) << c.name;
        if (!c.decodes) {
            // After a refusal the image object still exists but may not keep a partly filled pixel
            // buffer.
            EXPECT_TRUE(image->getData().empty()) << c.name;
        }
    }
}
