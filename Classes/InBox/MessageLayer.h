#pragma once
#include <string>

// The kinds of inbox message.
enum MessageType {
    MessageType_None = 0,
    MessageType_TextMessage = 1,
    MessageType_Reward = 2,
    MessageType_FdReq = 3,
    MessageType_ItemRequest = 4,
    MessageType_DungeonInvitation = 5,
    MessageType_DungeonConfirmation = 6,
    MessageType_DungeonTicket = 7,
    MessageType_DungeonResult = 8,
};

// The message kinds' names: the server's type texts and the display names.
// (The scene-file message page of this name is not built: nothing opens it.)
class MessageLayer {
public:
    // Exact, case-sensitive names; any other text is MessageType_None.
    static MessageType getMsgTypeWithStr(const char* text);
    // "Text Message", "Friend Request" …; "-Error-" (and a log line) for a
    // value outside the kinds.
    static std::string getMsgDisplayNameWithType(int type);
};
