#include "InBox/MessageLayer.h"

#include <cstring>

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
    if (!text) return MessageType_None;
    for (const auto& entry : names)
        if (std::strcmp(text, entry.name) == 0) return entry.type;
    return MessageType_None;
}
