/*
 * Creates inbox messages and reads rewards out of their value dictionaries. The factories share
 * one helper, so each message starts with empty texts and an empty dictionary, and the version
 * string tells the two reward formats apart. The readers accept a missing dictionary or key.
 */
#include "Core/MessageData.h"

#include "Core/Utilities.h"
#include "base/Number.h"

namespace {

MessageData* blank(const char* version)
{
    auto* message = new MessageData();
    message->autorelease();
    // A null version leaves mVersion null, as in the welcome message, which is_1_4_0 then answers
    // with false.
    if (version) message->mVersion = engine::String::create(version);
    message->mTitle = engine::String::create("");
    message->mContent = engine::String::create("");
    message->mValueDict = engine::Dictionary::create();
    return message;
}

}  // namespace

MessageData* MessageData::data() { return blank("1.0.0"); }
MessageData* MessageData::data_1_4_0() { return blank("1.4.0"); }

MessageData* MessageData::welcomeMsg()
{
    MessageData* message = blank(nullptr);
    message->msgId = 0;
    message->mType = 1;
    message->setMTitle(engine::String::create("Welcome"));
    message->setMContent(engine::String::create("Welcome to Gildmarch!"));
    return message;
}

int MessageData::integerIn(const engine::Dictionary* dict, const char* key, bool* present)
{
    engine::Ref* value = dict ? dict->objectForKey(key) : nullptr;
    if (present) *present = value != nullptr;
    // The cast of a null value gives null, so a missing key falls through every branch to the
    // final 0.
    if (auto* number = dynamic_cast<engine::Integer*>(value)) return number->getValue();
    if (auto* text = dynamic_cast<engine::String*>(value)) return text->intValue();
    if (auto* number = dynamic_cast<engine::Double*>(value)) return toIntSafely(number->getValue());
    if (auto* number = dynamic_cast<engine::Float*>(value)) return toIntSafely(number->getValue());
    // A value of another kind, such as an array, is reported as not present even though its key
    // exists.
    if (present) *present = false;
    return 0;
}

engine::Array* MessageData::getDevilArray() const
{
    return mValueDict ? dynamic_cast<engine::Array*>(mValueDict->objectForKey("DevilCardArray")) : nullptr;
}

engine::Array* MessageData::getElementArray() const
{
    return mValueDict ? dynamic_cast<engine::Array*>(mValueDict->objectForKey("ElementCardArray")) : nullptr;
}

int MessageData::getType() const
{
    const engine::String* key = mValueDict ? dynamic_cast<engine::String*>(mValueDict->objectForKey("itemKey")) : nullptr;
    if (!key) return 0;
    static const char* const kKinds[] = {"Gold", "Gem", "FriendPoint", "Item"};
    for (int kind = 0; kind < 4; ++kind) {
        // The kind is the table index plus one: "FriendPoint" at index 2 gives 3. Reordering the
        // table changes the kinds.
        if (key->getString() == kKinds[kind]) return kind + 1;
    }
    return 0;
}

bool MessageData::is_1_4_0() const
{
    return mVersion && mVersion->getString() == "1.4.0";
}
