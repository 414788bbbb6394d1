/*
 * Creates autoreleased event records and derives a separate key for each difficulty.
 */
#include "Core/DungeonsControllerData.h"

DungeonsControllerData* DungeonsControllerData::data()
{
    auto* entry = new DungeonsControllerData();
    entry->autorelease();
    entry->dungeonKey = engine::String::create("");
    return entry;
}

engine::String* DungeonsControllerData::getKeyForDifficulty(int difficulty) const
{
    static const char* const kSuffixes[] = {"-C", "-B", "-A", "-S", "-SS", "-SSS"};
    std::string key = dungeonKey ? dungeonKey->getString() : "";
    // The bound 6 must match the number of suffixes. With key "D1", difficulty 3 gives "D1-S" and
    // difficulty 6 gives "D1".
    if (difficulty >= 0 && difficulty < 6) key += kSuffixes[difficulty];
    return engine::String::create(key);
}
