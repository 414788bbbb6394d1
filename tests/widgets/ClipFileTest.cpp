// Reading binary clip-animation files: tables, clip kinds, caching and refusal of bad files.
#include <functional>

#include "ClipFileWriter.h"
#include "UIBase/CCMWFrameDataPool.h"
#include "WidgetsFixture.h"
#include "base/Log.h"

using clipgen::ClipFileContent;
using clipgen::ClipFileWriter;

namespace {

class ClipFileTest : public WidgetsFixture {
protected:
    CCMWFrameDataPool* pool() { return CCMWFrameDataPool::sharedMWFrameDataPool(); }
};

// One frame holding one element with the given flags, and one record in every extra table.
ClipFileContent oneElement(uint8_t flags)
{
    // The numbers name their source: 11 to 15 sit in e1, 21 to 23 in e2 and so on, so a value read
    // from the wrong table is recognised at once. The 70000 in e3 does not fit 16 bits and would
    // be cut short by a narrower read.
    ClipFileContent content;
    content.images = {{{1, 2, 10, 20}}};
    content.frames = {{{0, 5, 7, flags}}};
    content.animationFrames = {{0, 1, 0, 0}};
    // A range includes both ends, so 0 to 0 is an animation of one frame.
    content.animations = {{0, 0}};
    content.e1 = {{11, 12, 13, 14, 15}};
    content.e2 = {{21, 22, 23}};
    content.e3 = {{31, 32, 70000}};
    content.e4 = {{{41, 42, 43, 44}, 45}};
    content.e5 = {{51, 52}};
    return content;
}

}  // namespace

TEST_F(ClipFileTest, SampleFileGivesItsTablesAndAnimations)
{
    // Parses straight from memory; the name is there for log messages and need not be a file on
    // disk.
    auto file = CCMWFrameDataPool::parse(ClipFileWriter::bytes(ClipFileWriter::sample()), "sample.mw");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->imageCount, 2);
    EXPECT_EQ(file->animations.size(), 2u);
    ASSERT_EQ(file->modules.size(), 4u);
    // Modules of all images lie in one list, and this gives the index where each image begins: of
    // the four modules, image 0 has 0 and 1, and image 1 has 2 and 3.
    EXPECT_EQ(file->imageFirstModule, (std::vector<int>{0, 2}));
    EXPECT_EQ(file->modules[3].x, 10);

    auto walk = CCMWFrameDataPool::getAnimationData(0, *file);
    ASSERT_TRUE(walk);
    ASSERT_EQ(walk->frames.size(), 3u);
    EXPECT_EQ(walk->frames[0].duration, 3);
    EXPECT_EQ(walk->frames[0].extra1, 7);
    EXPECT_EQ(walk->frames[0].extra2, 9);
    EXPECT_EQ(walk->frames[1].imageClipCount, 2);
    EXPECT_EQ(walk->frames[2].clips.size(), 3u);
    // The last frame holds three clips, yet the maximum is 2, because only clips that show an
    // image are counted.
    EXPECT_EQ(walk->maxImageClipCount(), 2);

    auto empty = CCMWFrameDataPool::getAnimationData(1, *file);
    ASSERT_TRUE(empty);
    // A frame without clips is valid and stays in its animation.
    EXPECT_TRUE(empty->frames[0].clips.empty());
}

TEST_F(ClipFileTest, FileWithoutAnimationsStartsItsNextTableAtByteEight)
{
    ClipFileContent content;
    content.images = {{{0, 0, 4, 4}}};
    auto bytes = ClipFileWriter::bytes(content);
    // Byte 7 holds the number of animations. When it is 0 there are no records to skip, so the
    // next count takes bytes 8 and 9.
    ASSERT_EQ(bytes[7], 0);
    EXPECT_EQ(bytes[8], 0);  // the animation-frame count follows at once
    EXPECT_EQ(bytes[9], 0);
    auto file = CCMWFrameDataPool::parse(bytes, "none.mw");
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->animations.empty());
    EXPECT_EQ(file->modules.size(), 1u);
}

TEST_F(ClipFileTest, FlagsChooseTheClipKind)
{
    struct Case {
        uint8_t flags;
        int image;
        int flip;
        float width, height;  // module rectangle or record size
        float pointX;
        int value;
        float n1, n3;
    };
    // The low three bits are the flip, and the lowest bit also tells the kind. Even flags show an
    // image whose index is flags / 8: 30 is 3 * 8 + 6, so image 3 with flip 6. Odd flags have
    // image index -1 and read an extra table instead. That table depends on more than one bit: 17,
    // 19 and 23 read e1, but 21 reads e3.
    const Case cases[] = {
        {0, 0, 0, 10, 20, 0, 0, 0, 0},
        {8, 1, 0, 10, 20, 0, 0, 0, 0},
        {18, 2, 2, 10, 20, 0, 0, 0, 0},
        {28, 3, 4, 10, 20, 0, 0, 0, 0},
        {30, 3, 6, 10, 20, 0, 0, 0, 0},
        {19, -1, 3, 11, 12, 0, 15, 13, 0},
        {17, -1, 1, 11, 12, 0, 15, 13, 0},
        {23, -1, 7, 11, 12, 0, 15, 13, 0},
        {45, -1, 5, 51, 52, 0, 0, 0, 0},
        {15, -1, 7, 51, 52, 0, 0, 0, 0},
        {35, -1, 3, 0, 0, 21, 23, 0, 0},
        {21, -1, 5, 31, 32, 0, 70000, 0, 0},
        {33, -1, 1, 41, 42, 0, 45, 0, 43},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.flags));
        auto file = CCMWFrameDataPool::parse(ClipFileWriter::bytes(oneElement(c.flags)), "flags.mw");
        ASSERT_TRUE(file);
        auto animation = CCMWFrameDataPool::getAnimationData(0, *file);
        ASSERT_TRUE(animation);
        const CCMWClipData& clip = animation->frames[0].clips.at(0);
        EXPECT_EQ(clip.imageIndex, c.image);
        EXPECT_EQ(clip.flip(), c.flip);
        // Image clips carry their size in the module rectangle, the others in their own record. A
        // point record has no size and leaves it at 0.
        const engine::Size size = c.image >= 0 ? clip.extra.rect.size : clip.extra.size;
        EXPECT_FLOAT_EQ(size.width, c.width);
        EXPECT_FLOAT_EQ(size.height, c.height);
        EXPECT_FLOAT_EQ(clip.extra.point.x, c.pointX);
        EXPECT_EQ(clip.extra.value, c.value);
        EXPECT_FLOAT_EQ(clip.extra.number1, c.n1);
        EXPECT_FLOAT_EQ(clip.extra.number3, c.n3);
        // The file's y axis points down: y = -y - height.
        EXPECT_FLOAT_EQ(clip.position.x, 5);
        // For an image clip of height 20 this is -7 - 20 = -27; for the point record with height 0
        // it is -7.
        EXPECT_FLOAT_EQ(clip.position.y, -7 - c.height);
    }
}

TEST_F(ClipFileTest, ExtraClipsReadTheirOwnRecord)
{
    ClipFileContent content = oneElement(19);
    content.e1.push_back({61, 62, 63, 64, 65});
    // For an extra clip the part number picks the record in its table, so 1 means the second e1
    // record, the one starting with 61.
    content.frames[0][0].part = 1;
    auto file = CCMWFrameDataPool::parse(ClipFileWriter::bytes(content), "second.mw");
    ASSERT_TRUE(file);
    // Copied by value, because the animation it belongs to is a temporary that may be gone after
    // this statement.
    const CCMWClipData clip = CCMWFrameDataPool::getAnimationData(0, *file)->frames[0].clips[0];
    EXPECT_FLOAT_EQ(clip.extra.size.width, 61);
    EXPECT_FLOAT_EQ(clip.extra.number2, 64);
    EXPECT_EQ(clip.extra.value, 65);
}

TEST_F(ClipFileTest, SameNameIsParsedOnce)
{
    writeBytes("walk.mw", ClipFileWriter::bytes(ClipFileWriter::sample()));
    auto first = pool()->loadFrameData("walk.mw");
    ASSERT_TRUE(first);
    // The file on disk is now useless, so a second load can succeed only from the data kept under
    // its name.
    writeBytes("walk.mw", {1, 2, 3});
    EXPECT_EQ(pool()->loadFrameData("walk.mw"), first);
    EXPECT_EQ(pool()->getAnimationFileDataWithName("walk.mw"), first);
    EXPECT_TRUE(pool()->getAnimationData(1, "walk.mw"));
    // A name that was not loaded gives nothing.
    EXPECT_FALSE(pool()->getAnimationData(0, "other.mw"));

    pool()->releaseAllAnimationFileData();
    EXPECT_FALSE(pool()->getAnimationFileDataWithName("walk.mw"));
    EXPECT_EQ(first->animations.size(), 2u);  // a holder keeps its data
}

TEST_F(ClipFileTest, EveryTruncationIsRefusedAndNotCached)
{
    const auto whole = ClipFileWriter::bytes(ClipFileWriter::sample());
    // Cuts the file at each length from 0 to one byte short of the whole, so each table and count
    // is broken off at some point.
    for (size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        engine::LogCapture logs;
        writeBytes("cut.mw", std::vector<unsigned char>(whole.begin(), whole.begin() + length));
        EXPECT_FALSE(pool()->loadFrameData("cut.mw"));
        EXPECT_TRUE(logs.containsSubstring("cut.mw")) << (logs.lines().empty() ? "" : logs.lines()[0]);
        // A refused file must leave no entry, or a later, good file of the same name would not be
        // read.
        EXPECT_FALSE(pool()->getAnimationFileDataWithName("cut.mw"));
    }
}

TEST_F(ClipFileTest, MalformedFilesAreRefusedWithTheirReason)
{
    struct Case {
        const char* what;
        // Changes one thing in a good sample, so the refusal can only come from that change. The
        // sample is built anew for each case.
        std::function<void(ClipFileContent&)> spoil;
        const char* reason;
    };
    // The limits are tried right at the edge where possible: the sample has four modules, so part
    // 4 is the first one outside. Clips with an extra record are held to the length of their own
    // table, and an empty table has no valid index at all.
    const Case cases[] = {
        {"word count", [](ClipFileContent& s) { s.elementWordCountOverride = 40; }, "element word count"},
        {"module count", [](ClipFileContent& s) { s.moduleCountOverride = 9; }, "module count"},
        {"range past frames", [](ClipFileContent& s) { s.animations[0].last = 9; }, "animation: frame range"},
        {"range backwards", [](ClipFileContent& s) { s.animations[0] = {2, 1}; }, "animation: frame range"},
        {"negative range", [](ClipFileContent& s) { s.animations[0].first = -1; }, "animation: frame range"},
        {"frame index", [](ClipFileContent& s) { s.animationFrames[0].frame = 4; }, "frame index outside"},
        {"module index", [](ClipFileContent& s) { s.frames[0][0].part = 4; }, "part index outside"},
        {"negative part", [](ClipFileContent& s) { s.frames[0][0].part = -2; }, "part index outside"},
        {"extra record", [](ClipFileContent& s) { s.frames[2][1].part = 1; }, "part index outside"},
        {"missing table", [](ClipFileContent& s) { s.frames[2][1].flags = 35; }, "part index outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClipFileContent content = ClipFileWriter::sample();
        c.spoil(content);
        engine::LogCapture logs;
        EXPECT_FALSE(CCMWFrameDataPool::parse(ClipFileWriter::bytes(content), "bad.mw"));
        EXPECT_TRUE(logs.containsSubstring("CCMWFrameDataPool: refused bad.mw: "));
        // The reason is checked as well, since a file refused for some other fault would pass the
        // check on the result alone.
        EXPECT_TRUE(logs.containsSubstring(c.reason))
            << (logs.lines().empty() ? "" : logs.lines()[0]);
    }
}

TEST_F(ClipFileTest, CountLargerThanTheFileIsRefusedBeforeReading)
{
    auto bytes = ClipFileWriter::bytes(ClipFileWriter::sample());
    bytes[7] = 0xff;  // 255 animations of 4 bytes cannot fit
    engine::LogCapture logs;
    EXPECT_FALSE(CCMWFrameDataPool::parse(bytes, "huge.mw"));
    // The message names the table whose count does not fit, so the size is compared with the bytes
    // left before its records are read.
    EXPECT_TRUE(logs.containsSubstring("refused huge.mw: animations: past the end"));
}

TEST_F(ClipFileTest, MissingFileIsReported)
{
    engine::LogCapture logs;
    EXPECT_FALSE(pool()->loadFrameData("absent.mw"));
    EXPECT_TRUE(logs.containsSubstring("CCMWFrameDataPool: cannot read absent.mw"));
}

TEST_F(ClipFileTest, UnknownAnimationIndexGivesNothing)
{
    auto file = CCMWFrameDataPool::parse(ClipFileWriter::bytes(ClipFileWriter::sample()), "sample.mw");
    ASSERT_TRUE(file);
    engine::LogCapture logs;
    // The sample has animations 0 and 1, so 2 is the first index outside. A negative index is
    // refused as well.
    EXPECT_FALSE(CCMWFrameDataPool::getAnimationData(2, *file));
    EXPECT_FALSE(CCMWFrameDataPool::getAnimationData(-1, *file));
    EXPECT_TRUE(logs.containsSubstring("sample.mw has no animation 2"));
}

TEST_F(ClipFileTest, ShippedSampleIsWhatTheToolWrites)
{
    // Compares byte for byte, so a change to the writer or to its sample needs the shipped file to
    // be written again.
    EXPECT_EQ(pool()->loadDataFromFile("sample.mw"), ClipFileWriter::bytes(ClipFileWriter::sample()));
    EXPECT_TRUE(pool()->loadFrameData("sample.mw"));
}
