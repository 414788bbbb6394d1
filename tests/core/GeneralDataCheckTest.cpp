/*
 * Runs the data checker over the sample lists, which must give no problem, and over copies that
 * each have one text damaged. Each copy is written to its own folder, made the resource root and
 * loaded into the shared game manager before it is checked. Because that manager and the file
 * paths are shared, the broken-copy test has to point them back at the sample assets when it ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "CoreTestSupport.h"
#include "Core/GeneralDataCheck.h"
#include "base/Log.h"

namespace fs = std::filesystem;

namespace {

// An empty list gives an empty text, so comparing with "" makes a failure print the problems
// found.
std::string joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

// A copy of the sample lists with one text replaced, loaded in place of the assets.
std::vector<std::string> problemsOfBrokenCopy(const std::string& name, const std::string& file,
                                              const std::string& from, const std::string& to)
{
    std::string root = coretest::freshFolder("broken-" + name);
    fs::path source = fs::path(GILDMARCH_ASSETS_DIR) / "Common";
    fs::copy(source, fs::path(root) / "Common", fs::copy_options::recursive);
    // The language list lies in a folder of its own; the other files named by the cases are in
    // GeneralData.
    fs::path target = fs::path(root) / "Common" / (file == "LanguageChineseData.plist" ? "LanguageData" : "GeneralData") / file;
    std::stringstream text;
    // The whole file is read into memory before the same path is truncated for writing below.
    text << std::ifstream(target).rdbuf();
    std::string content = text.str();
    size_t at = content.find(from);
    // Guards against a case that damages nothing because the sample text has changed. The check
    // does not stop the function, so the replacement needs its own test for a match.
    EXPECT_NE(at, std::string::npos) << name << ": the sample has no " << from;
    // Only the first occurrence changes, so a case that needs a certain entry must give enough
    // text to hit it first.
    if (at != std::string::npos) content.replace(at, from.size(), to);
    // The temporary stream closes at the end of this statement, so the damaged text is in the file
    // before the reload reads it.
    std::ofstream(target, std::ios::trunc) << content;

    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(root);
    files->setSearchPaths({"Common/GeneralData", "Common/LanguageData"});
    // A patched list in the writable folder can stand in for an asset, so this path must not stay
    // on a folder used by another test.
    files->setWritablePath(root + "writable/");
    engine::LogCapture log;
    GameManager::sharedManager()->reloadGeneralDict();
    std::vector<std::string> problems = GeneralDataCheck::check(*GameManager::sharedManager());
    engine::AutoreleasePool::getInstance()->clear();
    return problems;
}

}  // namespace

TEST(GeneralDataCheck, TheSampleSetHasNoProblems)
{
    GameManager* game = coretest::loadSampleGame(coretest::freshFolder("check-sample"));
    EXPECT_EQ(joined(GeneralDataCheck::check(*game)), "");
}

TEST(GeneralDataCheck, ABrokenCopyIsReportedByFileAndKey)
{
    // In each row, the first "from" in the file becomes "to", and "problem" is text the checker
    // must then report. For example, devil0001 becomes devil0099 in the level list, and the report
    // names the level, the list position and the missing id.
    struct Case {
        const char* name;
        const char* file;
        const char* from;
        const char* to;
        const char* problem;
    } cases[] = {
        {"dangling devil", "LevelGeneralData.plist", "<string>devil0001</string>", "<string>devil0099</string>",
         "LevelGeneralData.plist: level1.levelBasicDevilList[0].devilID: devil0099 is not in DevilAlbum"},
        {"dangling skill", "DevilGeneralData.plist",
         "<key>devilCardAttackSkill</key>\n\t\t\t\t\t<string>1</string>",
         "<key>devilCardAttackSkill</key>\n\t\t\t\t\t<string>77</string>",
         "DevilGeneralData.plist: DevilAlbum.devil0001.devilCardParam.devilCardAttackSkill: devilCardAttackSkill0077 "
         "is not in DevilCardAttackSkillGeneralData.plist"},
        {"unknown skill group", "DevilCardAttackSkillGeneralData.plist", "<string>Nuke</string>",
         "<string>nuke</string>",
         "DevilCardAttackSkillGeneralData.plist: devilCardAttackSkill0004.skillGroup: \"nuke\" is not a attack skill "
         "group name"},
        {"missing message", "LanguageChineseData.plist", "<key>EnterName</key>", "<key>EnterNameX</key>",
         "LanguageChineseData.plist: EnterName: missing"},
        {"format without its integer", "LanguageChineseData.plist", "可獲得 %d 金幣", "可獲得 %s 金幣",
         "LanguageChineseData.plist: SellItemBody: does not take exactly one integer"},
        {"number that is not a number", "PlayerGeneralData.plist", "<string>10000</string>", "<string>lots</string>",
         "PlayerGeneralData.plist: playerBasic.maxHoP: \"lots\" is not a number"},
        {"gap in element card ids", "ElementCardGeneralData.plist", "<key>elementCard0007</key>",
         "<key>elementCard0099</key>", "ElementCardGeneralData.plist: elementCard0007: missing"},
        {"dangling reward set", "LevelGeneralData.plist", "<string>LV04</string>", "<string>LV99</string>",
         "devilRewardSet: LV99 is not in RewardSetGeneralData.plist"},
        {"unparsable list", "RewardSetGeneralData.plist", "<key>RewardSet</key>", "<key>RewardSet<key>",
         "RewardSetGeneralData.plist: (top): missing or unreadable"},
    };
    for (const Case& c : cases) {
        std::string problems = joined(problemsOfBrokenCopy(c.name, c.file, c.from, c.to));
        // A search, not an equality check: one damaged text may cause further problems, and the
        // reward set row gives only the end of its line.
        EXPECT_NE(problems.find(c.problem), std::string::npos) << c.name << ":\n" << problems;
    }
    // The last broken copy is still loaded here. The paths must go back first, since the reload
    // reads from wherever they point.
    coretest::useSampleAssets(coretest::freshFolder("check-restore"));
    GameManager::sharedManager()->reloadGeneralDict();
}
