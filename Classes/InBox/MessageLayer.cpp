/*
 * Translates message kinds through two fixed tables: the server's type text to a MessageType, and
 * a MessageType to the name shown to players. Neither lookup keeps state, and bad input gets a
 * fallback value instead of an error.
 */
#include "InBox/MessageLayer.h"

#include <cstring>

#include "base/Log.h"

MessageType MessageLayer::getMsgTypeWithStr(const char* text)
{
    static const struct {
        const char* name;
        MessageType type;
    } names[] = {
        {"TextMessage", MessageType_TextMessage},
        {"Reward", MessageType_Reward},
        {"FdReq", MessageType_FdReq},
        {"DungeonInvitation", MessageType_DungeonInvitation},
        {"DungeonConfirmation", MessageType_DungeonConfirmation},
        {"DungeonTicket", MessageType_DungeonTicket},
        {"DungeonResult", MessageType_DungeonResult},
    };
    // strcmp must not be given a null pointer, so null ends here as MessageType_None.
    if (!text) return MessageType_None;
    for (const auto& entry : names)
        if (std::strcmp(text, entry.name) == 0) return entry.type;
    return MessageType_None;
}

std::string MessageLayer::getMsgDisplayNameWithType(int type)
{
    engine::log("MessageData::getMsgDisplayNameWithType()");
    // Indexed by the MessageType value, so the order must follow the enum: 3 gives "Friend
    // Request".
    static const char* const names[] = {"MsgType_None",  "Text Message",         "Reward",
                                        "Friend Request", "Item Request",         "Team Request",
                                        "Dungeon Confirmation", "Dungeon Ticket", "Dungeon Result"};
    // Keeps the index inside the nine names; type is a plain int and may hold anything.
    if (type < MessageType_None || type > MessageType_DungeonResult) {
        engine::log("MessageData::getMsgDisplayNameWithType() : Error");
        return "-Error-";
    }
    return names[type];
}
