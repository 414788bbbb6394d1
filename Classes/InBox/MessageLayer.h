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

// The mailbox screen. This first form turns the server's message-type texts
// into kinds; the screen itself comes with the mailbox.
class MessageLayer {
public:
    // Exact, case-sensitive names; any other text is MessageType_None.
    static MessageType getMsgTypeWithStr(const char* text);
};
