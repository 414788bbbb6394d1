/*
 * Turns the game's records into separated text and back, and keeps that text as Base64 in the user
 * preferences, with the patch record in a file of its own. A save passes each record through its
 * convert and add methods; a load decodes the text and hands it to the matching read method.
 * Sections are split at "|", list entries at "::" and fields at ";", and free text is escaped so
 * that it cannot be taken for a separator. Fields are found by position, so a convert method and
 * its read method must change together.
 */
#include "Core/RecordStoreManager.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <string_view>
#include <vector>

#include "Battle/Item.h"
#include "Core/Base64.h"
#include "Core/BattleBoostersData.h"
#include "Core/DungeonData.h"
#include "Core/DungeonsControllerData.h"
#include "Core/FriendListData.h"
#include "Core/GameData.h"
#include "Core/GameManager.h"
#include "Core/HeroCard.h"
#include "Core/InboxData.h"
#include "Core/LuckyDrawBoostersData.h"
#include "Core/MessageData.h"
#include "Core/PatchData.h"
#include "Core/PlayerData.h"
#include "Core/SpecialDrawsControllerData.h"
#include "Core/SystemData.h"
#include "Core/TeamMember.h"
#include "Core/UpgradeBoostersData.h"
#include "Core/Utilities.h"
#include "base/Log.h"
#include "base/Number.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

using engine::Array;
using engine::Dictionary;
using engine::String;
// The pieces of a record text, as views into the decoded text they were cut
// from, which outlives them: a load copies no section, entry or field.
using Fields = std::vector<std::string_view>;

namespace {

// Declared early because stringField calls it; the definition stands in a later block of the same
// unnamed namespace.
std::string unescapeText(std::string_view text);

// These names are where existing saves are looked up: renaming one would leave the record stored
// under the old name unread.
const char* const kPlayerKey = "playerData_Key";
const char* const kGameKey = "gameData_Key";
const char* const kInboxKey = "inboxData_Key";
const char* const kInbox140Key = "inboxData_1_4_0_Key";
const char* const kFriendListKey = "friendListData_Key";
// The lower-case "key" at the end differs from the other names and has to stay, for the same
// reason.
const char* const kDungeonKey = "dungeonData_key";
const char* const kSystemKey = "systemData_Key";
const char* const kPatchFile = "patchInfo.fp";

// Records are built in growable strings: no entry or section has a size limit.
void appendf(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Measures the output with a first vsnprintf that writes nothing, then grows the string and prints
// into it. Appending "%d" with 12 to "ab" resizes to 5 characters, prints "12" and its NUL from
// index 2, and cuts back to "ab12". Growing may move the buffer, so no argument may point into
// out. A formatting error gives a negative length and adds nothing.
void appendf(std::string& out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The first vsnprintf uses up args, so the second pass needs a copy taken beforehand.
    va_list again;
    va_copy(again, args);
    int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length > 0) {
        size_t at = out.size();
        out.resize(at + static_cast<size_t>(length) + 1);
        std::vsnprintf(&out[at], static_cast<size_t>(length) + 1, format, again);
        out.resize(at + static_cast<size_t>(length));
    }
    va_end(again);
}

// Every piece between separators, empty ones included, into `pieces`.
void splitInto(std::string_view text, std::string_view separator, Fields& pieces)
{
    // The pieces are views, so the text must outlive them. Each separator adds one piece: "a||b"
    // cut at "|" gives "a", "" and "b", and an empty text gives one empty piece, which is why the
    // readers test for empty ones.
    pieces.clear();
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    pieces.push_back(text.substr(start));
}

Fields splitText(std::string_view text, std::string_view separator)
{
    Fields pieces;
    splitInto(text, separator, pieces);
    return pieces;
}

// A player secret as the server hands it out: 32 lower-case hex digits.
bool isSecretText(std::string_view text)
{
    // Any other length, or an upper-case digit, is refused; readPlayerData then leaves the secret
    // empty.
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Field n (0-based) when present, else "".
std::string_view field(const Fields& fields, size_t n)
{
    // A record that ends early thus reads as if its missing tail were empty: numbers become 0 and
    // texts "".
    return n < fields.size() ? fields[n] : std::string_view();
}

// Numbers are read by the C library's rules, which want a terminated text:
// a field is copied to the stack for them.
template <class Read>
auto readNumber(std::string_view text, Read read)
{
    char buffer[64];
    // Up to 63 characters fit in the buffer beside the terminator; a longer field goes through a
    // heap string instead of being cut.
    if (text.size() >= sizeof buffer) return read(std::string(text).c_str());
    // A missing field is a view with a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (!text.empty()) std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    return read(static_cast<const char*>(buffer));
}

// Leading digits count and the rest is ignored, so "12x" gives 12; empty or non-numeric text gives
// 0.
int intOf(std::string_view text)
{
    return readNumber(text, [](const char* digits) { return std::atoi(digits); });
}

long longOf(std::string_view text)
{
    return readNumber(text, [](const char* digits) { return std::atol(digits); });
}

// Tells a filled field from one that is missing or empty, a difference the number readers lose
// because they give 0 for both.
bool has(const Fields& fields, size_t n) { return n < fields.size() && !fields[n].empty(); }
int intField(const Fields& fields, size_t n) { return intOf(field(fields, n)); }
long longField(const Fields& fields, size_t n) { return longOf(field(fields, n)); }
// A rate beyond the float range becomes the nearest float end instead of an undefined conversion.
float rateField(const Fields& fields, size_t n)
{
    double rate = readNumber(field(fields, n), [](const char* digits) { return std::strtod(digits, nullptr); });
    constexpr double kLargest = std::numeric_limits<float>::max();
    // A text such as "1e50" becomes the largest float, about 3.4e38. Infinity and NaN go round the
    // clamp, since a float can hold both.
    return static_cast<float>(std::isfinite(rate) ? std::clamp(rate, -kLargest, kLargest) : rate);
}
// Any number but zero counts as true; a missing field is false.
bool flagField(const Fields& fields, size_t n) { return intField(fields, n) != 0; }

// A hero type outside the four classes is refused with the default.
int heroTypeField(const Fields& fields, size_t n, int fallback)
{
    int type = intField(fields, n);
    if (isHeroCardType(type)) return type;
    const std::string_view text = field(fields, n);
    // A view has no terminator of its own, so its length is passed for %.*s; a plain %s would run
    // on into the fields after it.
    engine::log("RecordStoreManager: unknown hero type '%.*s'; hero %d taken", static_cast<int>(text.size()), text.data(),
                fallback);
    return fallback;
}

String* stringField(const Fields& fields, size_t n)
{
    // Unescaping waits until the record has been split, so a ";" or "|" that belongs to the text
    // cannot be mistaken for a separator.
    return String::create(unescapeText(field(fields, n)));
}

// A null string is written as an empty field, which keeps the fields after it in their positions.
// inList must be true for texts inside a "::" list, where a colon has to be escaped as well.
std::string textOf(const String* value, bool inList = false)
{
    return RecordStoreManager::escapeField(value ? value->getString() : std::string(), inList);
}

// The cast to long matches the %ld in the formats; the readers pass the same number back to
// CCDate.
long secondsOf(const CCDate& date) { return static_cast<long>(date.get_time()); }

template <class T>
T* at(Array* list, unsigned int index)
{
    return dynamic_cast<T*>(list->objectAtIndex(index));
}

// Joins one text per element of the list with the separator between them.
template <class T, class Writer>
void appendList(std::string& out, Array* list, const char* separator, Writer write)
{
    // A missing list is written like an empty one, as nothing between its section marks.
    if (!list) return;
    bool first = true;
    for (engine::Ref* object : *list) {
        T* element = dynamic_cast<T*>(object);
        // Elements of another type are skipped before the separator is written, so they leave no
        // empty entry: a card, a stranger and a card give "x::y".
        if (!element) continue;
        if (!first) out += separator;
        first = false;
        write(out, element);
    }
}

// Calls read for every non-empty "::"-entry of the section, split at ";".
template <class Reader>
void readEntries(std::string_view section, Reader read)
{
    // One vector serves all entries to save allocations, so read must copy what it wants to keep:
    // the next entry overwrites the fields.
    Fields fields;
    for (std::string_view entry : splitText(section, "::")) {
        if (entry.empty()) continue;
        splitInto(entry, ";", fields);
        read(fields);
    }
}

void appendMessageBasics(std::string& out, MessageData* message)
{
    // These are fields 0 to 6 of both mail formats. The reward part follows from field 7, which is
    // where both inbox readers set their cursor, so a field added here would shift them.
    appendf(out, "%d;%d;%d;%s;%s;%ld;%d", message->msgId, message->senderPid, message->mType,
            textOf(message->getMTitle()).c_str(), textOf(message->getMContent()).c_str(),
            secondsOf(message->mDate), message->isRead ? 1 : 0);
}

void readMessageBasics(MessageData* message, const Fields& fields)
{
    message->msgId = intField(fields, 0);
    message->senderPid = intField(fields, 1);
    message->mType = intField(fields, 2);
    message->setMTitle(stringField(fields, 3));
    message->setMContent(stringField(fields, 4));
    message->mDate = CCDate(longField(fields, 5));
    // Just an exact "0" means unread. A missing or empty field therefore marks the message as
    // read, where flagField would give the opposite.
    message->isRead = field(fields, 6) != "0";
}

int positiveOrZero(Dictionary* dict, const char* key)
{
    // A negative number is written as 0 and not left out, because the reader expects fields 7 to 9
    // to be filled and the card lists to follow at 10 and 11.
    int value = MessageData::integerIn(dict, key);
    return value > 0 ? value : 0;
}

// The numbers of a card list stand between '-' separators, so none can be
// negative: a negative one is written as 0, and one past the int range is
// read as the largest int instead of wrapping round to a negative.
void appendCardList(std::string& out, Array* cards, int itemType)
{
    // The type comes from the caller, 1 for devil cards and 2 for element cards, not from the
    // card. In the devil list, card 12 at level 3 with amount 1 becomes "1-12-3-1", and the next
    // card follows after a "/".
    appendList<Dictionary>(out, cards, "/", [itemType](std::string& text, Dictionary* card) {
        auto number = [card](const char* name) { return std::max(0, MessageData::integerIn(card, name)); };
        appendf(text, "%d-%d-%d-%d", itemType, number("itemId"), number("itemLevel"), number("itemAmount"));
    });
}

int cardNumber(const Fields& numbers, size_t n)
{
    // strtoll stops at the ends of its range, and the clamp then brings 3000000000 down to
    // 2147483647. A missing number reads as 0.
    const long long value =
        readNumber(field(numbers, n), [](const char* digits) { return std::strtoll(digits, nullptr, 10); });
    return static_cast<int>(std::clamp<long long>(value, 0, std::numeric_limits<int>::max()));
}

// Reverses appendCardList: "1-12-3-1/1-7-1-2" gives two dictionaries, the first with type 1, id
// 12, level 3 and amount 1. An entry with fewer numbers gets zeros for the rest, and an empty text
// gives an empty array, not null.
Array* readCardList(std::string_view text)
{
    Array* cards = Array::create();
    Fields numbers;
    for (std::string_view entry : splitText(text, "/")) {
        if (entry.empty()) continue;
        splitInto(entry, "-", numbers);
        Dictionary* card = Dictionary::create();
        card->setObject(engine::Integer::create(cardNumber(numbers, 0)), "itemType");
        card->setObject(engine::Integer::create(cardNumber(numbers, 1)), "itemId");
        card->setObject(engine::Integer::create(cardNumber(numbers, 2)), "itemLevel");
        card->setObject(engine::Integer::create(cardNumber(numbers, 3)), "itemAmount");
        cards->addObject(card);
    }
    return cards;
}

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

}  // namespace

RecordStoreManager* RecordStoreManager::sharedManager()
{
    static engine::RefPtr<RecordStoreManager> shared;
    if (!shared) {
        // The new object starts with one reference and the RefPtr adds another, so without the
        // release the count would stay one too high.
        shared = new RecordStoreManager();
        shared->release();  // the RefPtr holds the one reference
    }
    return shared.get();
}

// ---- escaping -------------------------------------------------------------

std::string RecordStoreManager::escapeField(const std::string& text, bool inList)
{
    // A NUL byte would end the record where it is handed on as a C string,
    // and cut the field where it is written with %s.
    using namespace std::string_view_literals;
    // The sv suffix keeps the NUL inside the set that is searched; a plain literal would end just
    // before it. Text with none of these characters, the usual case, is returned as it came.
    if (text.find_first_of(inList ? "\\;|:\0"sv : "\\;|\0"sv) == std::string::npos) return text;
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case ';': out += "\\s"; break;
        case '|': out += "\\p"; break;
        case '\0': out += "\\0"; break;
        case ':':
            // A colon matters just where "::" separates entries. The text "a:b;c" becomes
            // "a\cb\sc" in a list and "a:b\sc" elsewhere.
            out += inList ? "\\c" : ":";
            break;
        default: out += c;
        }
    }
    return out;
}

// Works for both inList settings, since "\c" is turned back into a colon wherever it stands.
std::string RecordStoreManager::unescapeField(const std::string& text)
{
    return unescapeText(text);
}

namespace {
std::string unescapeText(std::string_view text)
{
    if (text.find('\\') == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    // Pairs are consumed from left to right, so an escaped backslash cannot start a second escape:
    // the stored text "\\s" comes back as "\s" and not as a backslash with a semicolon.
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A backslash at the very end has no partner and is kept as an ordinary character.
        if (c != '\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        char next = text[i + 1];
        switch (next) {
        case '\\': out += '\\'; break;
        case 's': out += ';'; break;
        case 'p': out += '|'; break;
        case 'c': out += ':'; break;
        case '0': out += '\0'; break;
        default: out += c; out += next; break;  // not one of ours: kept as it stands
        }
        // Skips the second half of the pair; the loop itself steps over the backslash.
        ++i;
    }
    return out;
}
}  // namespace

// ---- the store --------------------------------------------------------------

void RecordStoreManager::save()
{
    // Writes the current records of GameManager one after the other and flushes the preferences
    // once at the end. The add methods do not flush by themselves, so a caller using one alone has
    // to see to that. The patch record does not depend on the flush, as it goes to its own file.
    GameManager* game = GameManager::sharedManager();
    addPlayerData(game->getPlayerData());
    addGameData(game->getGameData());
    addFriendListData(game->getFriendListData());
    addInboxData(game->getInboxData());
    addInboxData_1_4_0(game->getInboxData());
    addDungeonData(game->getDungeonData());
    addSystemData(game->getSystemData());
    addPatchData(game->getPatchData());
    store()->flush();
}

// The text arrives as a C string and would end at a NUL; escapeField has already replaced any that
// stood in a text field. A null text is stored as an empty one.
void RecordStoreManager::addEncrypedString(const char* text, const char* key)
{
    store()->setStringForKey(key, base64EncodeData(std::string(text ? text : "")));
}

std::string RecordStoreManager::loadEncrypedString(const char* key)
{
    return base64DecodeData(store()->getStringForKey(key));
}

// As in the other add methods for records, null is skipped, so what an earlier save stored under
// the key stays in place.
void RecordStoreManager::addPlayerData(PlayerData* data)
{
    if (data) addEncrypedString(convertPlayerData(data).c_str(), kPlayerKey);
}

void RecordStoreManager::addGameData(GameData* data)
{
    if (data) addEncrypedString(convertGameData(data).c_str(), kGameKey);
}

void RecordStoreManager::addFriendListData(FriendListData* data)
{
    if (data) addEncrypedString(convertFriendListData(data).c_str(), kFriendListKey);
}

void RecordStoreManager::addDungeonData(DungeonData* data)
{
    if (data) addEncrypedString(convertDungeonData(data).c_str(), kDungeonKey);
}

// This and addInboxData_1_4_0 are given the same InboxData. is_1_4_0() decides which of the two
// texts a message goes into, so both have to be saved to keep the whole mail.
void RecordStoreManager::addInboxData(InboxData* data)
{
    if (data) addEncrypedString(convertInboxData(data).c_str(), kInboxKey);
}

void RecordStoreManager::addInboxData_1_4_0(InboxData* data)
{
    if (data) addEncrypedString(convertInboxData_1_4_0(data).c_str(), kInbox140Key);
}

void RecordStoreManager::addSystemData(SystemData* data)
{
    engine::log("RecordStoreManager::addSystemData()");
    if (data) addEncrypedString(convertSystemData(data).c_str(), kSystemKey);
}

std::string RecordStoreManager::patchFilePath()
{
    return engine::FileUtils::getInstance()->getWritablePath() + kPatchFile;
}

void RecordStoreManager::addPatchData(PatchData* data)
{
    engine::log("RecordStoreManager::addPatchData()");
    if (!data) return;
    std::string path = patchFilePath();
    // Replaced atomically, so an interrupted write leaves the previous record.
    if (!engine::FileUtils::getInstance()->writeFileAtomically(path, base64EncodeData(convertPatchData(data)))) {
        // A failed write is logged and goes no further: neither save() nor another caller learns
        // of it.
        engine::log("debug can not write file %s", path.c_str());
    }
}

// The decoded text is a temporary that lives until the read method returns, long enough for the
// views cut from it; the readers copy what they keep. On an empty text the profile, game, dungeon
// and system readers return null, while the friend list and both inboxes come back as empty
// objects.
PlayerData* RecordStoreManager::loadPlayerData() { return readPlayerData(loadEncrypedString(kPlayerKey)); }
GameData* RecordStoreManager::loadGameData() { return readGameData(loadEncrypedString(kGameKey)); }
FriendListData* RecordStoreManager::loadFriendListData() { return readFriendListData(loadEncrypedString(kFriendListKey)); }
DungeonData* RecordStoreManager::loadDungeonData() { return readDungeonData(loadEncrypedString(kDungeonKey)); }
InboxData* RecordStoreManager::loadInboxData() { return readInboxData(loadEncrypedString(kInboxKey)); }
InboxData* RecordStoreManager::loadInboxData_1_4_0() { return readInboxData_1_4_0(loadEncrypedString(kInbox140Key)); }

SystemData* RecordStoreManager::loadSystemData()
{
    engine::log("RecordStoreManager::loadSystemData()");
    return readSystemData(loadEncrypedString(kSystemKey));
}

PatchData* RecordStoreManager::loadPatchData()
{
    std::string path = patchFilePath();
    std::ifstream in(path, std::ios::binary);
    if (!in) {  // missing or unreadable alike
        engine::log("debug can not read file %s", path.c_str());
        return nullptr;
    }
    std::string line;
    std::getline(in, line);
    // getline has removed the "\n", so this drops a "\r" left by a Windows line end; when there is
    // none, the search gives npos and the whole line stays. The cap does not touch a normal
    // record: four ints with their separators take at most 47 characters, which are 64 in Base64.
    line = line.substr(0, line.find_first_of("\r\n")).substr(0, 99);
    if (line.empty()) return nullptr;
    return readPatchData(base64DecodeData(line));
}

// ---- profile ----------------------------------------------------------------

std::string RecordStoreManager::convertPlayerData(PlayerData* data)
{
    std::string text;
    // Section 0 holds nine fields: name 0, level 1, EXP 2, stamina 3, its maximum 4, hero type 5,
    // regeneration start 6, player id 7 and social id 8. The secret, when there is one, becomes
    // field 9. It comes last so that its absence shifts nothing.
    appendf(text, "%s;%d;%d;%d;%d;%d;%ld;%d;%s", textOf(data->getPlayerName()).c_str(), data->playerLevel,
            data->playerExp, data->playerSTA, data->playerMaxSTA, data->selectedHeroCardType,
            secondsOf(data->staRegenStartDate), data->playerId, textOf(data->getFacebookId()).c_str());
    // The server's secret for the player, once it has one (hex digits: nothing to escape).
    if (!data->playerSecret.empty()) appendf(text, ";%s", data->playerSecret.c_str());
    // Both section marks are written even when a list is empty, so the cards stay in section 1 and
    // the heroes in section 2.
    text += "|";
    appendList<Item>(text, data->getPlayerItemArray(), "::", [](std::string& out, Item* card) {
        // The reader picks these by index: item id 0, unique id 1, type 2, level 3, EXP 4 and slot
        // 5.
        appendf(out, "%d;%d;%d;%d;%d;%d", card->itemID, card->itemUniqueID, card->itemType, card->itemCurLevel,
                card->itemCurEXP, card->itemSelectedPos);
    });
    text += "|";
    appendList<HeroCard>(text, data->getPlayerHeroCardArray(), "::", [](std::string& out, HeroCard* hero) {
        appendf(out, "%d;%d;%d", hero->heroCardType, hero->heroCardCurLevel, hero->isHeroCardUnlocked ? 1 : 0);
    });
    return text;
}

PlayerData* RecordStoreManager::readPlayerData(const std::string& text)
{
    if (text.empty()) return nullptr;
    // Reading starts from a default profile, so whatever the text lacks keeps its default.
    PlayerData* data = PlayerData::data();
    Fields sections = splitText(text, "|");
    if (has(sections, 0)) {
        Fields f = splitText(sections[0], ";");
        data->setPlayerName(stringField(f, 0));
        // A missing level keeps the default of 1 where intField would give 0. EXP needs no such
        // test, as its default is 0 anyway. Both setters also move the default into the "pre"
        // values, so after a load these hold 1 and 0.
        data->setPlayerLevel(has(f, 1) ? intField(f, 1) : data->playerLevel);
        data->setPlayerExp(intField(f, 2));
        // The size tests guard against records that end early, where the default stays. A stamina
        // field that is present but empty still reads as 0.
        if (f.size() > 3) data->playerSTA = intField(f, 3);
        if (f.size() > 4) data->playerMaxSTA = intField(f, 4);
        if (f.size() > 5) data->selectedHeroCardType = heroTypeField(f, 5, data->selectedHeroCardType);
        if (f.size() > 6) data->staRegenStartDate = CCDate(longField(f, 6));
        if (f.size() > 7) data->playerId = intField(f, 7);
        // The social-network id comes back with the next login, not from here.
        // A record saved before secrets has none: the next login brings it.
        if (f.size() > 9 && isSecretText(field(f, 9))) data->playerSecret = std::string(field(f, 9));
    }
    if (has(sections, 1)) {
        Array* cards = data->getPlayerItemArray();
        cards->removeAllObjects();
        readEntries(sections[1], [cards](const Fields& f) {
            // Type 1 builds a devil card from id and level; any other type builds an element card
            // from the id alone.
            Item* card = intField(f, 2) == 1 ? Item::createItemDevilCardFromDevil(intField(f, 0), intField(f, 3))
                                             : Item::createItemElementCard(intField(f, 0));
            card->itemUniqueID = intField(f, 1);
            card->itemCurEXP = intField(f, 4);
            // An entry without a slot field gets -1, because the 0 that a missing field reads as
            // is a real slot: loadInfiniteCorridorData puts cards into 0 to 2.
            card->setItemSelectedPos(f.size() > 5 ? intField(f, 5) : -1);
            cards->addObject(card);
        });
    }
    if (has(sections, 2)) {
        // The heroes are gathered in a separate array, so the four default cards are still there
        // if no entry turns out usable.
        Array* heroes = Array::create();
        readEntries(sections[2], [heroes](const Fields& f) {
            if (!isHeroCardType(intField(f, 0))) {
                const std::string_view type = field(f, 0);
                engine::log("RecordStoreManager: hero card of unknown type '%.*s' dropped", static_cast<int>(type.size()),
                            type.data());
                return;
            }
            HeroCard* hero = HeroCard::heroCard(intField(f, 0), nullptr);
            if (f.size() > 1) hero->heroCardCurLevel = intField(f, 1);
            // A missing field reads as false and leaves the hero locked.
            hero->isHeroCardUnlocked = flagField(f, 2);
            heroes->addObject(hero);
        });
        // A section without one hero card would be saved empty and then come
        // back as the defaults: the load keeps the defaults at once.
        if (heroes->count() > 0) data->playerHeroCardArray = heroes;
    }
    return data;
}

// ---- game record ------------------------------------------------------------

std::string RecordStoreManager::convertGameData(GameData* data)
{
    // The leading mark leaves section 0 empty and puts the keys in section 1. It also makes the
    // text of an empty list "|" and not "", so it reads back as a record with no section 1 instead
    // of null. The keys "a" and "b:c" give "|a::b\cc".
    std::string text = "|";
    appendList<String>(text, data->getPlayerUnlockedItemArry(), "::",
                       [](std::string& out, String* key) { out += textOf(key, true); });
    return text;
}

GameData* RecordStoreManager::readGameData(const std::string& text)
{
    if (text.empty()) return nullptr;
    GameData* data = GameData::data();
    Fields sections = splitText(text, "|");
    if (has(sections, 1)) {
        Array* keys = data->getPlayerUnlockedItemArry();
        // The saved keys replace those a new record starts with; without this they would be added
        // to them. When no keys were saved, the section is empty and this step is not reached.
        keys->removeAllObjects();
        // An empty key names no card, and the text could not keep it anyway.
        readEntries(sections[1], [keys](const Fields& f) {
            if (has(f, 0)) keys->addObject(stringField(f, 0));
        });
    }
    return data;
}

// ---- friend list ------------------------------------------------------------

std::string RecordStoreManager::convertFriendListData(FriendListData* data)
{
    std::string text;
    Array* friends = data->friendArray.get();
    if (!friends) return text;
    for (engine::Ref* object : *friends) {
        auto* f = dynamic_cast<FriendData*>(object);
        if (!f) continue;
        FriendBattleState* seen = f->getLastseen();
        // Each friend takes 17 fields, 0 to 16, and ends with its own "|". A friend without a
        // last-seen state is written with "0;0" at the end, which reads back as date 0 and not
        // available.
        appendf(text, "%d;%s;%s;%d;%d;%d;%d;%d;%d;%s;%s;%d;%d;%d;%d;%ld;%d|", f->playerId,
                textOf(f->getFriendFbid()).c_str(), textOf(f->getFriendName()).c_str(), f->playerLevel,
                f->selectedHeroCard, f->selectedHeroCardLevel, f->masterDevilId, f->masterDevilLevel,
                f->playerProgress, textOf(f->getFriendTitle()).c_str(), textOf(f->getFriendQuote()).c_str(),
                f->todayFriendPoint, f->isTodaySpecial ? 1 : 0, f->nextdayFriendPoint, f->isNextdaySpecial ? 1 : 0,
                seen ? secondsOf(seen->loginTime) : 0L, seen && seen->availble ? 1 : 0);
    }
    return text;
}

// No text is the saved text of an empty list, so it reads as one.
FriendListData* RecordStoreManager::readFriendListData(const std::string& text)
{
    FriendListData* data = FriendListData::data();
    for (std::string_view piece : splitText(text, "|")) {
        // The closing "|" of the last friend leaves an empty piece behind it, which would
        // otherwise become a friend with zeros and empty texts.
        if (piece.empty()) continue;
        Fields f = splitText(piece, ";");
        FriendData* friendData = FriendData::data();
        friendData->playerId = intField(f, 0);
        friendData->setFriendFbid(stringField(f, 1));
        friendData->setFriendName(stringField(f, 2));
        friendData->playerLevel = intField(f, 3);
        friendData->selectedHeroCard = intField(f, 4);
        friendData->selectedHeroCardLevel = intField(f, 5);
        friendData->masterDevilId = intField(f, 6);
        friendData->masterDevilLevel = intField(f, 7);
        friendData->playerProgress = intField(f, 8);
        friendData->setFriendTitle(stringField(f, 9));
        friendData->setFriendQuote(stringField(f, 10));
        friendData->todayFriendPoint = intField(f, 11);
        friendData->isTodaySpecial = flagField(f, 12);
        friendData->nextdayFriendPoint = intField(f, 13);
        friendData->isNextdaySpecial = flagField(f, 14);
        if (f.size() >= 17 && has(f, 15) && has(f, 16)) {
            friendData->setLastseen(FriendBattleState::create(CCDate(longField(f, 15)), flagField(f, 16)));
        } else {
            // This branch handles records without both last-seen fields. One with fewer than 17
            // fields counts as available, with date 0. With 17 fields, a last one of "0" or ""
            // means unavailable, while "1" after an empty date means available.
            bool unavailable = f.size() >= 17 && intField(f, 16) == 0;  // an empty field reads 0
            friendData->setLastseen(FriendBattleState::create(CCDate(0), !unavailable));
        }
        data->friendArray->addObject(friendData);
    }
    return data;
}

// ---- dungeon ----------------------------------------------------------------

std::string RecordStoreManager::convertDungeonData(DungeonData* data)
{
    std::string text;
    // Six fields, then the team in section 1 and the dungeon ids in section 2. The state text is
    // outside any list, so its colons stay as they are, while the member names below need theirs
    // escaped.
    appendf(text, "%d;%d;%d;%s;%d;%ld|", data->dungeonValue1, data->dungeonValue2, data->dungeonValue3,
            textOf(data->getDungeonState()).c_str(), data->dungeonValue4, secondsOf(data->dungeonDate));
    appendList<TeamMember>(text, data->getTeam(), "::", [](std::string& out, TeamMember* member) {
        appendf(out, "%d;%s;%d;%ld", member->memberId, textOf(member->memberName.get(), true).c_str(),
                member->memberValue, secondsOf(member->memberDate));
    });
    text += "|";
    appendList<engine::Integer>(text, data->getFdDungeonIdList(), "::",
                                [](std::string& out, engine::Integer* id) { appendf(out, "%d", id->getValue()); });
    return text;
}

DungeonData* RecordStoreManager::readDungeonData(const std::string& text)
{
    if (text.empty()) return nullptr;
    DungeonData* data = DungeonData::data();
    Fields sections = splitText(text, "|");
    if (has(sections, 0)) {
        Fields f = splitText(sections[0], ";");
        data->dungeonValue1 = intField(f, 0);
        data->dungeonValue2 = intField(f, 1);
        data->dungeonValue3 = intField(f, 2);
        data->setDungeonState(stringField(f, 3));
        data->dungeonValue4 = intField(f, 4);
        data->dungeonDate = CCDate(longField(f, 5));
    }
    if (has(sections, 1)) {
        Array* team = data->getTeam();
        // A saved team replaces the one the new record came with. A team saved empty leaves its
        // section empty, so in that case the new record's own team is kept.
        team->removeAllObjects();
        readEntries(sections[1], [team](const Fields& f) {
            TeamMember* member = TeamMember::create();
            member->memberId = intField(f, 0);
            member->memberName = stringField(f, 1);
            member->memberValue = intField(f, 2);
            member->memberDate = CCDate(longField(f, 3));
            team->addObject(member);
        });
    }
    if (has(sections, 2)) {
        Array* ids = data->getFdDungeonIdList();
        ids->removeAllObjects();
        // An entry is a bare number without ";", so the whole of it is field 0.
        readEntries(sections[2], [ids](const Fields& f) { ids->addObject(engine::Integer::create(intField(f, 0))); });
    }
    return data;
}

// ---- patch ------------------------------------------------------------------

std::string RecordStoreManager::convertPatchData(PatchData* data)
{
    std::string text;
    appendf(text, "%d;%d;%d;%d", data->patchCnt, data->patchFileIndex, data->patchIndex, data->patchSavedFileCount);
    return text;
}

PatchData* RecordStoreManager::readPatchData(const std::string& text)
{
    if (text.empty()) return nullptr;
    Fields f = splitText(text, ";");
    // More than four fields cannot have come from convertPatchData, so the record is refused.
    // Fewer are accepted, and the missing ones read as 0.
    if (f.size() > 4) {
        engine::log("RecordStoreManager::loadPatchData() Error");
        return nullptr;
    }
    PatchData* data = PatchData::data();
    data->patchCnt = intField(f, 0);
    data->patchFileIndex = intField(f, 1);
    data->patchIndex = intField(f, 2);
    data->patchSavedFileCount = intField(f, 3);
    return data;
}

// ---- system -----------------------------------------------------------------

std::string RecordStoreManager::convertSystemData(SystemData* data)
{
    engine::log("RecordStoreManager::convertSystemData()");
    Array* dungeons = data->getDungeonsController();
    engine::log("count : %d", dungeons ? static_cast<int>(dungeons->count()) : 0);
    std::string text;
    // Nine settings form section 0, with the version as field 6, between the sort type and the
    // partner values. Five lists follow as sections 1 to 5: dungeons, special draws, battle,
    // lucky-draw and upgrade boosters. readSystemData relies on this order.
    appendf(text, "%d;%d;%d;%d;%ld;%d;%d;%d;%d|", data->isBGMOn ? 1 : 0, data->isSFXOn ? 1 : 0,
            data->spareFlag ? 1 : 0, data->comingSoonShown ? 1 : 0, secondsOf(data->systemDate), data->cardSortType,
            data->systemDataVersion, data->partnerFriendPoint, data->partnerPlayerId);
    appendList<DungeonsControllerData>(text, dungeons, "::", [](std::string& out, DungeonsControllerData* e) {
        appendf(out, "%s;%ld;%ld", textOf(e->getDungeonKey(), true).c_str(), secondsOf(e->startDate),
                secondsOf(e->endDate));
    });
    text += "|";
    appendList<SpecialDrawsControllerData>(text, data->specialDrawsController.get(), "::",
                                           [](std::string& out, SpecialDrawsControllerData* e) {
        appendf(out, "%s;%ld;%ld", textOf(e->getSpecialDrawKey(), true).c_str(), secondsOf(e->startDate),
                secondsOf(e->endDate));
    });
    text += "|";
    appendList<BattleBoostersData>(text, data->battleBoosters.get(), "::", [](std::string& out, BattleBoostersData* e) {
        // The level key comes second here, which puts the rate at field 2; the other two booster
        // kinds have it at field 1. With %f the rate keeps six decimals, so finer steps are lost
        // in a save.
        appendf(out, "%d;%s;%f;%ld;%ld", e->boosterType, textOf(e->getLevelKey(), true).c_str(),
                static_cast<double>(e->adjustRate), secondsOf(e->startDate), secondsOf(e->endDate));
    });
    text += "|";
    appendList<LuckyDrawBoostersData>(text, data->luckyDrawBoosters.get(), "::",
                                      [](std::string& out, LuckyDrawBoostersData* e) {
        appendf(out, "%d;%f;%ld;%ld", e->boosterType, static_cast<double>(e->adjustRate), secondsOf(e->startDate),
                secondsOf(e->endDate));
    });
    text += "|";
    appendList<UpgradeBoostersData>(text, data->upgradeBoosters.get(), "::",
                                    [](std::string& out, UpgradeBoostersData* e) {
        appendf(out, "%d;%f;%ld;%ld", e->boosterType, static_cast<double>(e->adjustRate), secondsOf(e->startDate),
                secondsOf(e->endDate));
    });
    return text;
}

namespace {

// Section 1 of the system text: a missing or empty field leaves its value at
// the default and the cursor in place (the version step always moves on).
bool readSystemSettings(SystemData* data, const Fields& f)
{
    size_t cursor = 0;
    // Inside this lambda, store is the setter passed in and hides the store() function above. Once
    // a field is empty, the takes after it look at that same field and skip too, so the values up
    // to the version check keep their defaults.
    auto take = [&](auto store) {
        if (has(f, cursor)) {
            store(field(f, cursor));
            ++cursor;
        }
    };
    take([&](std::string_view v) { data->isBGMOn = intOf(v) != 0; });
    take([&](std::string_view v) { data->isSFXOn = intOf(v) != 0; });
    take([&](std::string_view v) { data->spareFlag = intOf(v) != 0; });
    take([&](std::string_view v) { data->comingSoonShown = intOf(v) != 0; });
    take([&](std::string_view v) { data->systemDate = CCDate(longOf(v)); });
    take([&](std::string_view v) { data->cardSortType = intOf(v); });
    // The version is compared with 3 and not copied into data. If it differs or is missing, the
    // caller empties the version-bound lists instead of reading entries that may be laid out
    // differently.
    bool listsReadable = has(f, cursor) && intField(f, cursor) == 3;
    ++cursor;
    take([&](std::string_view v) { data->partnerFriendPoint = intOf(v); });
    take([&](std::string_view v) { data->partnerPlayerId = intOf(v); });
    return listsReadable;
}

template <class Make>
void readSystemList(const Fields& sections, size_t index, Array* list, bool readable, Make make)
{
    // There are three outcomes: a missing or empty section keeps the list as it is, an unreadable
    // one leaves it empty, and a readable one fills it with what make builds from each entry.
    if (!has(sections, index)) return;
    list->removeAllObjects();
    if (!readable) return;
    readEntries(sections[index], [&](const Fields& f) { list->addObject(make(f)); });
}

// first is the index of the rate; the two dates follow it. With first = 1, the entry
// "5;1.500000;100;200" gives type 5, rate 1.5, start 100 and end 200.
template <class T>
T* newBooster(const Fields& f, size_t first)
{
    auto* booster = new T();
    booster->autorelease();
    booster->boosterType = intField(f, 0);
    booster->adjustRate = rateField(f, first);
    booster->startDate = CCDate(longField(f, first + 1));
    booster->endDate = CCDate(longField(f, first + 2));
    return booster;
}

}  // namespace

SystemData* RecordStoreManager::readSystemData(const std::string& text)
{
    if (text.empty()) return nullptr;
    SystemData* data = SystemData::data();
    Fields sections = splitText(text, "|");
    // An empty settings section counts as unreadable without being parsed, so the lists tied to
    // the version are emptied as well.
    bool readable = has(sections, 0) && readSystemSettings(data, splitText(sections[0], ";"));
    readSystemList(sections, 1, data->getDungeonsController(), readable, [](const Fields& f) -> engine::Ref* {
        DungeonsControllerData* e = DungeonsControllerData::data();
        e->setDungeonKey(stringField(f, 0));
        e->startDate = CCDate(longField(f, 1));
        e->endDate = CCDate(longField(f, 2));
        return e;
    });
    // Special draws are read whatever version was saved, unlike the four other lists.
    readSystemList(sections, 2, data->specialDrawsController.get(), true, [](const Fields& f) -> engine::Ref* {
        auto* e = new SpecialDrawsControllerData();
        e->autorelease();
        e->setSpecialDrawKey(stringField(f, 0));
        e->startDate = CCDate(longField(f, 1));
        e->endDate = CCDate(longField(f, 2));
        return e;
    });
    readSystemList(sections, 3, data->battleBoosters.get(), readable, [](const Fields& f) -> engine::Ref* {
        // Field 1 is the level key, so the rate and the dates start at field 2.
        auto* e = newBooster<BattleBoostersData>(f, 2);
        e->setLevelKey(stringField(f, 1));
        return e;
    });
    readSystemList(sections, 4, data->luckyDrawBoosters.get(), readable,
                   [](const Fields& f) -> engine::Ref* { return newBooster<LuckyDrawBoostersData>(f, 1); });
    readSystemList(sections, 5, data->upgradeBoosters.get(), readable,
                   [](const Fields& f) -> engine::Ref* { return newBooster<UpgradeBoostersData>(f, 1); });
    return data;
}

// ---- mail -------------------------------------------------------------------

std::string RecordStoreManager::convertInboxData(InboxData* data)
{
    std::string text;
    if (!data->messageArray) return text;
    for (engine::Ref* object : *data->messageArray) {
        auto* message = dynamic_cast<MessageData*>(object);
        // Messages of the other format belong to convertInboxData_1_4_0; taking them here too
        // would store them twice.
        if (!message || message->is_1_4_0()) continue;
        appendMessageBasics(text, message);
        if (Dictionary* value = message->getMValueDict()) {
            auto* keyObject = dynamic_cast<String*>(value->objectForKey("itemKey"));
            std::string key = keyObject ? keyObject->getString() : "";
            // The flag tells a missing amount from a real 0, which is valid and gets written.
            bool hasAmount = false;
            int amount = MessageData::integerIn(value, "amount", &hasAmount);
            bool isItem = key == "Item";
            // The key and its amount are written together or not at all, except for "Item". A
            // reward with another key but no amount, or a negative one, is therefore saved without
            // its reward part.
            if (!key.empty() && hasAmount && amount >= 0) {
                appendf(text, ";%s;%d", escapeField(key).c_str(), amount);
            } else if (isItem) {
                // An item reward without an amount still keeps the four item
                // numbers in their own places.
                appendf(text, ";%s;%d", key.c_str(), 0);
            }
            if (isItem) {
                auto number = [value](const char* name, bool zeroAllowed) {
                    bool present = false;
                    int n = MessageData::integerIn(value, name, &present);
                    // A missing or unusable number is written as -1, so each of the four keeps its
                    // place. An item with amount 1, no type, id 5, level 1 and item amount 2 ends
                    // in ";Item;1;-1;5;1;2".
                    return present && (zeroAllowed ? n >= 0 : n > 0) ? n : -1;
                };
                appendf(text, ";%d;%d;%d;%d", number("itemType", false), number("itemId", false),
                        number("itemLevel", false), number("itemAmount", true));
            }
        }
        text += "|";
    }
    return text;
}

// No text reads as an empty inbox, as it was saved.
InboxData* RecordStoreManager::readInboxData(const std::string& text)
{
    InboxData* data = InboxData::data();
    static const char* const kRewardKeys[] = {"amount", "itemType", "itemId", "itemLevel", "itemAmount"};
    for (std::string_view piece : splitText(text, "|")) {
        if (piece.empty()) continue;
        Fields f = splitText(piece, ";");
        MessageData* message = MessageData::data();
        message->setMVersion(nullptr);
        readMessageBasics(message, f);
        Dictionary* value = message->getMValueDict();
        // The cursor moves on just when a field is filled. If the reward key at field 7 is empty
        // or absent, the loop below tests that same field for each name and sets nothing.
        size_t cursor = 7;
        if (has(f, cursor)) value->setObject(stringField(f, cursor++), "itemKey");
        for (const char* key : kRewardKeys) {
            if (has(f, cursor)) value->setObject(engine::Integer::create(intField(f, cursor++)), key);
        }
        data->messageArray->addObject(message);
    }
    return data;
}

std::string RecordStoreManager::convertInboxData_1_4_0(InboxData* data)
{
    std::string text;
    if (!data->messageArray) return text;
    for (engine::Ref* object : *data->messageArray) {
        auto* message = dynamic_cast<MessageData*>(object);
        if (!message || !message->is_1_4_0()) continue;
        appendMessageBasics(text, message);
        if (Dictionary* value = message->getMValueDict()) {
            // With the basics before them, gold, friend points and gems are fields 7, 8 and 9. The
            // last ";" opens field 10 for the devil cards, and the one written between the lists
            // opens field 11 for the element cards. Two devil cards and no element cards might
            // give ";100;0;5;1-12-3-1/1-7-1-2;".
            appendf(text, ";%d;%d;%d;", positiveOrZero(value, "Gold"), positiveOrZero(value, "FriendPoint"),
                    positiveOrZero(value, "Gem"));
            // A value that is not an array casts to null, and appendList then writes nothing,
            // leaving the field empty but in place.
            appendCardList(text, dynamic_cast<Array*>(value->objectForKey("DevilCardArray")), 1);
            text += ";";
            appendCardList(text, dynamic_cast<Array*>(value->objectForKey("ElementCardArray")), 2);
        }
        text += "|";
    }
    return text;
}

InboxData* RecordStoreManager::readInboxData_1_4_0(const std::string& text)
{
    InboxData* data = InboxData::data();
    for (std::string_view piece : splitText(text, "|")) {
        if (piece.empty()) continue;
        Fields f = splitText(piece, ";");
        MessageData* message = MessageData::data_1_4_0();
        readMessageBasics(message, f);
        Dictionary* value = message->getMValueDict();
        // Clears what a new message starts with, so the dictionary ends up with just the saved
        // rewards.
        value->removeAllObjects();
        size_t cursor = 7;
        for (const char* key : {"Gold", "FriendPoint", "Gem"}) {
            // The writer puts a number in each of these three fields, 0 included, so the cursor
            // stays in step with the names.
            if (has(f, cursor)) value->setObject(engine::Integer::create(intField(f, cursor++)), key);
        }
        // The two card lists are read by position: an empty devil-card list
        // must not hide the element cards after it.
        if (has(f, 10)) value->setObject(readCardList(f[10]), "DevilCardArray");
        // When a list was saved empty, its key is left out of the dictionary; readers of the
        // message must not count on finding an array there.
        if (has(f, 11)) value->setObject(readCardList(f[11]), "ElementCardArray");
        data->messageArray->addObject(message);
    }
    return data;
}

// ---- plain and typed preferences --------------------------------------------

void RecordStoreManager::addString(const char* value, const char* key) { store()->setStringForKey(key, value ? value : ""); }
// These preferences are stored as they are, without Base64, but in the same store as the records:
// a key equal to one of the record names above would overwrite that record. None of these methods
// flushes.
String* RecordStoreManager::getStringForKey(const char* key) { return String::create(store()->getStringForKey(key)); }
void RecordStoreManager::addBool(bool value, const char* key) { store()->setBoolForKey(key, value); }
void RecordStoreManager::addInt(int value, const char* key) { store()->setIntegerForKey(key, value); }
void RecordStoreManager::addFloat(float value, const char* key) { store()->setFloatForKey(key, value); }
void RecordStoreManager::addDate(double value, const char* key) { store()->setDoubleForKey(key, value); }
bool RecordStoreManager::getBoolForKey(const char* key) { return store()->getBoolForKey(key); }
int RecordStoreManager::getIntForKey(const char* key) { return store()->getIntegerForKey(key); }
float RecordStoreManager::getFloatForKey(const char* key) { return store()->getFloatForKey(key); }
double RecordStoreManager::getDateForKey(const char* key) { return store()->getDoubleForKey(key); }

void RecordStoreManager::addPoint(const engine::Point& point, const char* key)
{
    std::string text;
    // The numbers are stored as whole ones, for example "12,-7", so fractions do not survive a
    // save.
    appendf(text, "%d,%d", toIntSafely(point.x), toIntSafely(point.y));
    store()->setStringForKey(key, text);
}

void RecordStoreManager::addRect(const engine::Rect& rect, const char* key)
{
    std::string text;
    appendf(text, "%d,%d,%d,%d", toIntSafely(rect.origin.x), toIntSafely(rect.origin.y),
            toIntSafely(rect.size.width), toIntSafely(rect.size.height));
    store()->setStringForKey(key, text);
}

engine::Point RecordStoreManager::getPointForKey(const char* key)
{
    // The text needs a name because the fields are views into it. A temporary handed straight to
    // splitText would be gone before the numbers are read.
    const std::string text = store()->getStringForKey(key);
    Fields f = splitText(text, ",");
    // An empty text gives the point 0,0, and one without a comma gives y = 0, so a caller cannot
    // tell an absent point from a stored origin.
    return engine::Point(static_cast<float>(intField(f, 0)), static_cast<float>(intField(f, 1)));
}

engine::Rect RecordStoreManager::getRectForKey(const char* key)
{
    const std::string text = store()->getStringForKey(key);
    Fields f = splitText(text, ",");
    // The order is x, y, width and height, as addRect writes it. Missing numbers read as 0, so an
    // empty text gives a rectangle without size at the origin.
    return engine::Rect(static_cast<float>(intField(f, 0)), static_cast<float>(intField(f, 1)),
                        static_cast<float>(intField(f, 2)), static_cast<float>(intField(f, 3)));
}
