// The server's general-data lists and its settings. The first byte picks
// what the rest replaces: one of the seven lists the server reads (0 to 6,
// the others stay the samples) or the settings text (7). Invariants: every
// devil of a loaded album answers its own id, and every text of loaded
// settings is valid UTF-8 (the texts go out in answers as they stand).
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzCheck.h"
#include "GeneralData.h"
#include "ServerSettings.h"

namespace {

using gildmarch::server::GeneralData;
using gildmarch::server::ServerSettings;

const char* const kLists[] = {"PlayerGeneralData.plist",  "DevilGeneralData.plist",       "LevelGeneralData.plist",
                              "DungeonGeneralData.plist", "TutorialGeneralData.plist",    "ElementCardGeneralData.plist",
                              "RewardSetGeneralData.plist"};

// A private copy of the sample lists.
const std::filesystem::path& sampleFolder()
{
    static const std::filesystem::path folder = [] {
        auto dir = std::filesystem::temp_directory_path() / ("gildmarch-fuzz-server-data-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        for (const char* list : kLists) {
            std::filesystem::copy_file(std::filesystem::path(GILDMARCH_ASSETS_DIR) / "Common/GeneralData" / list,
                                       dir / list, std::filesystem::copy_options::overwrite_existing);
        }
        return dir;
    }();
    return folder;
}

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogates, nothing past U+10FFFF.
bool validUtf8(const std::string& text)
{
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int extra = c < 0x80 ? 0 : c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : -1;
        if (extra < 0 || text.size() - i <= size_t(extra)) return false;
        unsigned code = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + size_t(k)]);
            if ((next & 0xC0) != 0x80) return false;
            code = code << 6 | (next & 0x3F);
        }
        static const unsigned least[] = {0, 0x80, 0x800, 0x10000};
        if (code < least[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += size_t(extra) + 1;
    }
    return true;
}

void checkSettings(const std::string& text)
{
    std::string error;
    auto settings = ServerSettings::parse(text, "/srv", error);
    if (!settings) return;
    std::vector<std::string> texts = {settings->host, settings->minClientVersion, settings->storeAddress,
                                      settings->publicBaseUrl, settings->starter.companionName};
    for (const auto& item : settings->news) texts.insert(texts.end(), {item.title, item.content});
    for (const auto& event : settings->dungeonEvents) texts.push_back(event.dungeonKey);
    for (const auto& booster : settings->boosters) texts.insert(texts.end(), {booster.kind, booster.boosterType, booster.levelKey});
    for (const auto& patch : settings->patches)
        for (const auto& file : patch.files) texts.insert(texts.end(), {file.fileName, file.fileType});
    for (const std::string& t : texts) fuzz::require(validUtf8(t), "every text of loaded settings is valid UTF-8");
}

void checkLists(const uint8_t* data, size_t size, const char* list)
{
    const std::filesystem::path path = sampleFolder() / list;
    std::string original;
    {
        std::ifstream in(path, std::ios::binary);
        original.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    std::string error;
    if (auto loaded = GeneralData::load(sampleFolder().string(), error)) {
        for (const auto& [id, devil] : loaded->devils())
            fuzz::require(loaded->hasDevil(id) && loaded->devil(id) == &devil, "every devil of the album answers its id");
    }
    std::ofstream(path, std::ios::binary) << original;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    fuzz::InputClock clock;
    const unsigned pick = data[0] % 8;
    if (pick == 7)
        checkSettings(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    else
        checkLists(data + 1, size - 1, kLists[pick]);
    return 0;
}
