/*
 * Exercises the shared FileUtils object on real files in a temporary folder. A test puts files
 * below that folder, sets the search paths, then looks names up, reads or writes, and compares the
 * paths, bytes and log lines it gets back. Search paths, writable path and remembered look-ups
 * live in the one shared object and would leak from test to test, so the fixture restores the
 * defaults before and after. The later tests cover atomic writing and property list files, where a
 * failure must leave the old file as it was.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TempFolder.h"
#include "base/Array.h"
#include "base/AutoreleasePool.h"
#include "base/Dictionary.h"
#include "base/Log.h"
#include "base/Number.h"
#include "base/String.h"
#include "platform/FileUtils.h"

using namespace engine;

namespace {
// Members are built anew for each test, so the folder is fresh while the FileUtils object behind
// the pointer is the same one throughout.
struct FileUtilsTest : ::testing::Test {
    FileUtils* files = FileUtils::getInstance();
    TempFolder root;

    void SetUp() override
    {
        files->restoreDefaults();
        // The root is set after the restore, so that the restore cannot undo it. Relative search
        // paths are joined to this folder.
        files->setResourceRoot(root.path() + "assets");
    }
    void TearDown() override
    {
        files->restoreDefaults();
        // Dictionaries, arrays and strings made in a test belong to the pool. Draining it here
        // frees them, so a test must not keep such a pointer for later.
        AutoreleasePool::getInstance()->clear();
    }
    // Writes a file below the resource root and answers its full path, which is what a look-up is
    // expected to return. The content matters only to tests that read it back.
    std::string asset(const std::string& name, const std::string& content = "x")
    {
        return root.write("assets/" + name, content);
    }
};
}  // namespace

TEST_F(FileUtilsTest, FirstSearchPathHoldingTheNameWins)
{
    std::string common = asset("Common/GeneralData/cards.plist", "common");
    std::string hd = asset("HD/cards.plist", "hd");
    // This folder lies below HD but is listed as a search path of its own, because the name bg.png
    // is joined to each listed path and subfolders are not walked.
    std::string hdOnly = asset("HD/output/texture/bg.png");
    files->setSearchPaths({"Common/GeneralData", "HD", "HD/output/texture"});

    EXPECT_EQ(files->fullPathForFilename("cards.plist"), common);
    EXPECT_EQ(files->fullPathForFilename("bg.png"), hdOnly);
    // cards.plist has been looked up already and gave the Common file. Swapping the order must
    // change the answer, so a remembered look-up may not outlive a change of search paths.
    files->setSearchPaths({"HD", "Common/GeneralData"});
    EXPECT_EQ(files->fullPathForFilename("cards.plist"), hd);
    EXPECT_EQ(files->getStringFromFile("cards.plist"), "hd");
}

TEST_F(FileUtilsTest, SearchPathsReplaceTheDefaultsAndKeepTheirOrder)
{
    asset("top.txt");
    // The default list holds one empty path, which joined to the resource root is the root itself.
    EXPECT_EQ(files->getSearchPaths(), std::vector<std::string>{""});
    EXPECT_TRUE(files->isFileExist("top.txt"));  // the default searches the root itself

    std::vector<std::string> installed{"Common/BackgroundMusic", "SD", "SD/Font"};
    files->setSearchPaths(installed);
    EXPECT_EQ(files->getSearchPaths(), installed);
    // The empty default path is gone once a list is set, so a file lying directly in the root is
    // out of reach.
    EXPECT_FALSE(files->isFileExist("top.txt"));

    files->addSearchPath("/abs/folder");
    // With true the path goes in front of the list; without it, as in the call before, it goes to
    // the end.
    files->addSearchPath("first", true);
    // The full form ends in a slash and has the resource root in front of relative paths. The
    // absolute path gets only the slash.
    EXPECT_EQ(files->getFullSearchPaths(),
              (std::vector<std::string>{root.path() + "assets/first/", root.path() + "assets/Common/BackgroundMusic/",
                                        root.path() + "assets/SD/", root.path() + "assets/SD/Font/", "/abs/folder/"}));
}

TEST_F(FileUtilsTest, WritableFolderIsSearchedOnlyWhenListedAndThenBeforeAssets)
{
    asset("Common/GeneralData/cards.plist", "asset");
    files->setWritablePath(root.path() + "files");
    std::string patched = root.write("files/cards.plist", "patched");
    files->setSearchPaths({"Common/GeneralData"});
    // Setting a writable path does not add it to the search paths, so the patched file is ignored
    // although it exists.
    EXPECT_EQ(files->getStringFromFile("cards.plist"), "asset");
    // The writable path is absolute, so it is taken as it stands instead of being joined to the
    // resource root. Its place in the list decides that the patch wins.
    files->setSearchPaths({files->getWritablePath(), "Common/GeneralData"});
    EXPECT_EQ(files->fullPathForFilename("cards.plist"), patched);
}

TEST_F(FileUtilsTest, LookUpsAreRememberedUntilAFileIsWrittenThroughFileUtilsOrTheMemoryIsPurged)
{
    files->setSearchPaths({"Common"});
    // This miss by name and the one by full path below are both remembered. They have to come
    // before the file is made, or there would be no stale answer to see.
    EXPECT_FALSE(files->isFileExist("late.png"));
    const std::string assets = root.path() + "assets/Common/";
    EXPECT_FALSE(files->isRegularFile(assets + "late.png"));

    // A file put among the assets by other means is unseen until the memory is purged.
    root.write("assets/Common/late.png", "x");
    EXPECT_FALSE(files->isFileExist("late.png"));
    EXPECT_FALSE(files->isRegularFile(assets + "late.png"));
    // The purge drops both kinds of memory, so the next two questions go to the disk again.
    files->purgeCachedEntries();
    EXPECT_TRUE(files->isFileExist("late.png"));
    EXPECT_TRUE(files->isRegularFile(assets + "late.png"));
}

TEST_F(FileUtilsTest, AFileWrittenIntoTheWritableFolderIsFoundAtOnce)
{
    const std::string bundled = asset("Common/card.png", "asset");
    files->setWritablePath(root.path() + "files");
    const std::string writable = files->getWritablePath();
    files->setSearchPaths({writable, "Common"});
    // Fills the memory with the bundled path. The write that follows must make this answer void.
    EXPECT_EQ(files->fullPathForFilename("card.png"), bundled);

    // A patch written into the writable folder is found at once, and wins.
    ASSERT_TRUE(files->writeFileAtomically(writable + "card.png", std::string("patched")));
    EXPECT_EQ(files->fullPathForFilename("card.png"), writable + "card.png");
    // Removing through FileUtils has to drop the remembered path too; otherwise the look-up would
    // name a file that is gone.
    ASSERT_TRUE(files->removeFile(writable + "card.png"));
    EXPECT_EQ(files->fullPathForFilename("card.png"), bundled);

    // Downloads written by other means (the host, a picture request) after a
    // miss are found without a purge: by name, by full path, and before the
    // asset found earlier.
    EXPECT_FALSE(files->isFileExist("late.png"));
    EXPECT_FALSE(files->isFileExist(writable + "late.png"));
    EXPECT_FALSE(files->isRegularFile(writable + "late.png"));
    root.write("files/late.png", "x");
    root.write("files/card.png", "downloaded");
    EXPECT_TRUE(files->isFileExist("late.png"));
    EXPECT_TRUE(files->isFileExist(writable + "late.png"));
    EXPECT_TRUE(files->isRegularFile(writable + "late.png"));
    EXPECT_EQ(files->getStringFromFile("card.png"), "downloaded");
}

TEST_F(FileUtilsTest, NamesThatAreNotFoundOrAbsolute)
{
    files->setSearchPaths({"Common"});
    std::string outside = root.write("elsewhere/abs.txt", "abs");
    // Here expected is the path answered even when nothing is found, so a path coming back does
    // not prove that the file exists.
    struct Case { std::string name; std::string expected; bool exists; };
    const Case cases[] = {
        {"missing.png", "missing.png", false},                     // unchanged: the open fails later
        {outside, outside, true},                                  // absolute answers itself
        {root.path() + "elsewhere/none.txt", root.path() + "elsewhere/none.txt", false},
        {"", "", false},
        {"elsewhere", "elsewhere", false},                         // folders are not files
    };
    // Writing this file creates the folder Common/elsewhere. The last case then meets a real entry
    // of that name below the search path and must still answer false.
    asset("Common/elsewhere/.keep");
    for (const Case& c : cases) {
        EXPECT_EQ(files->fullPathForFilename(c.name), c.expected) << c.name;
        EXPECT_EQ(files->isFileExist(c.name), c.exists) << c.name;
    }
}

TEST_F(FileUtilsTest, ReadingAMissingFileIsEmptyAndLogged)
{
    LogCapture capture;
    EXPECT_TRUE(files->getFileData("nothing.bin").empty());
    EXPECT_EQ(files->getStringFromFile("nothing.txt"), "");
    EXPECT_EQ(files->createDictionaryWithContentsOfFile("nothing.plist"), nullptr);
    EXPECT_EQ(files->createArrayWithContentsOfFile("nothing.plist"), nullptr);
    EXPECT_TRUE(capture.contains("FileUtils: cannot read nothing.bin: No such file or directory"));
    // Four failed reads give four lines. The two property list readers must therefore stop at the
    // unreadable file: parsing an empty text as well would log a second line.
    EXPECT_EQ(capture.lines().size(), 4u);
}

TEST_F(FileUtilsTest, FileDataIsEveryByte)
{
    // The length is given because the bytes contain zeros; built from the bare literal, the string
    // would end at the first of them, after 8 bytes.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\xff", 11);
    asset("pic.png", bytes);
    std::vector<unsigned char> data = files->getFileData("pic.png");
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
}

TEST_F(FileUtilsTest, RelativeFileIsBesideTheOther)
{
    struct Case { const char* name; const char* relativeTo; const char* expected; };
    // The name replaces whatever follows the last slash of the other path: "/a/b.plist" leaves
    // "/a/", giving "/a/sub/x.png". An absolute name ignores the other path, and without a slash
    // there is no folder to add.
    const Case cases[] = {
        {"battle.png", "/a/HD/output/sprite_sheet/battle.plist", "/a/HD/output/sprite_sheet/battle.png"},
        {"sub/x.png", "/a/b.plist", "/a/sub/x.png"},
        {"/abs/x.png", "/a/b.plist", "/abs/x.png"},
        {"x.png", "b.plist", "x.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(files->fullPathFromRelativeFile(c.name, c.relativeTo), c.expected);
}

TEST_F(FileUtilsTest, WritablePathEndsInSlashAndIsCreatedOnDemand)
{
    files->setWritablePath(root.path() + "deep/files");
    // Setting the path touches nothing on disk. The call to getWritablePath below creates the
    // folder along with its missing parent.
    EXPECT_FALSE(files->isDirectoryExist(root.path() + "deep/files"));
    EXPECT_EQ(files->getWritablePath(), root.path() + "deep/files/");
    EXPECT_TRUE(files->isDirectoryExist(root.path() + "deep/files"));
    files->setWritablePath(root.path() + "other/");
    // A slash that is already there is not doubled.
    EXPECT_EQ(files->getWritablePath(), root.path() + "other/");
}

TEST_F(FileUtilsTest, DefaultWritablePathIsBelowHome)
{
    std::string home = root.path() + "home";
    const char* saved = std::getenv("HOME");
    // The value is copied because the pointer from getenv may become invalid when setenv changes
    // the variable.
    std::string savedHome = saved ? saved : "";
    ::setenv("HOME", home.c_str(), 1);
    std::string path = files->getWritablePath();
    // HOME is put back before the checks. If it was not set at first it is removed, since an empty
    // HOME is not the same as none.
    saved ? ::setenv("HOME", savedHome.c_str(), 1) : ::unsetenv("HOME");
    EXPECT_EQ(path, home + "/.local/share/gildmarch/files/");
    EXPECT_TRUE(files->isDirectoryExist(path));
}

TEST_F(FileUtilsTest, AtomicWriteReplacesWholeAndLeavesNoTemporary)
{
    std::string target = root.file("notices.html");
    ASSERT_TRUE(files->writeFileAtomically(target, std::string("old")));
    // The second write goes over an existing file, with a text big enough that a partial or
    // appended write would show in the comparison.
    ASSERT_TRUE(files->writeFileAtomically(target, std::string(100000, 'n')));
    EXPECT_EQ(TempFolder::read(target), std::string(100000, 'n'));
    EXPECT_FALSE(files->isFileExist(target + ".tmp"));
    // The overload for bytes must keep zero and 255 as they are, so the file is read back as bytes
    // and not as text.
    std::vector<unsigned char> bytes{0, 1, 2, 255};
    ASSERT_TRUE(files->writeFileAtomically(target, bytes));
    EXPECT_EQ(files->getFileData(target), bytes);
}

TEST_F(FileUtilsTest, FailedWriteLeavesTheOldFileAndSaysSo)
{
    std::string target = root.file("save.xml");
    ASSERT_TRUE(files->writeFileAtomically(target, std::string("old")));
    LogCapture capture;
    // The temporary name is taken by a folder, so the write cannot start.
    ASSERT_TRUE(files->createDirectories(target + ".tmp"));
    EXPECT_FALSE(files->writeFileAtomically(target, std::string("new")));
    EXPECT_EQ(TempFolder::read(target), "old");
    // Missing parent folders are not created by a write, so callers have to call createDirectories
    // first.
    EXPECT_FALSE(files->writeFileAtomically(root.file("no/such/folder/x"), std::string("new")));
    // Here the target itself is a folder. With the two failures above this makes three, each
    // logged in one line.
    EXPECT_FALSE(files->writeFileAtomically(root.path(), std::string("new")));
    EXPECT_EQ(capture.lines().size(), 3u);
    EXPECT_TRUE(capture.containsSubstring("FileUtils: cannot write " + target));
}

TEST_F(FileUtilsTest, PropertyListFileRoundTripThroughSearchPaths)
{
    Dictionary* dict = Dictionary::create();
    dict->setObject(String::create("3"), "level");
    dict->setObject(Bool::create(true), "FlipX");
    Array* list = Array::create();
    list->addObject(String::create("a"));
    std::string written = root.path() + "assets/Common/GeneralData/data.plist";
    ASSERT_TRUE(files->createDirectories(root.path() + "assets/Common/GeneralData"));
    ASSERT_TRUE(files->writeToFile(dict, written));
    // This list goes one folder higher than the dictionary, so reading the two back by bare name
    // needs both search paths.
    ASSERT_TRUE(files->writeToFile(list, root.path() + "assets/Common/list.plist"));

    files->setSearchPaths({"Common/GeneralData", "Common"});
    Dictionary* back = files->createDictionaryWithContentsOfFile("data.plist");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->valueForKey("level")->intValue(), 3);
    ASSERT_NE(dynamic_cast<Bool*>(back->objectForKey("FlipX")), nullptr);
    Array* listBack = files->createArrayWithContentsOfFile("list.plist");
    ASSERT_NE(listBack, nullptr);
    EXPECT_EQ(listBack->count(), 1u);

    LogCapture capture;
    // The file is readable and well formed but holds a dictionary. The answer is null, and the log
    // names the full path that was found, not the short name asked for.
    EXPECT_EQ(files->createArrayWithContentsOfFile("data.plist"), nullptr);
    EXPECT_TRUE(capture.contains("PropertyList: " + written + ": root is not an array"));
}

TEST_F(FileUtilsTest, UnwritableListKeepsTheOldFile)
{
    std::string target = root.file("keep.plist");
    Dictionary* good = Dictionary::create();
    good->setObject(String::create("v"), "k");
    ASSERT_TRUE(files->writeToFile(good, target));
    std::string before = TempFolder::read(target);
    Dictionary* bad = Dictionary::create();
    // XML 1.0 has no way to hold control character 2, so this dictionary cannot be turned into
    // text and the file written before must keep its bytes.
    bad->setObject(String::create(std::string("\x02", 1)), "k");
    LogCapture capture;
    EXPECT_FALSE(files->writeToFile(bad, target));
    EXPECT_EQ(TempFolder::read(target), before);
    EXPECT_TRUE(capture.contains("FileUtils: " + target + " not written"));
}
