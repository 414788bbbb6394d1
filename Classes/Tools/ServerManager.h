#pragma once
#include <string>

// The game-server client. This far it holds the key-text helpers that the
// general-data loader shares with the request cipher.
class ServerManager {
public:
    // The last 32 characters of 32 "0" followed by the text.
    static std::string getLeadingZeros32(const std::string& text);
    // The last 16 characters of 16 "0" followed by the text.
    static std::string getLeadingZeros16(const std::string& text);
};
