#pragma once
#include <string>

namespace engine {
class Node;
class Sprite;
}

// What the steps of the login popup chain share: the counts they read from
// the records, their replaceable pictures and the hub's button bars.

// Inbox messages whose read flag is unset.
int unreadInboxMessageCount();
// The three login friend-point counters of the progress record added up; a
// sum beyond the int range gives the nearest end instead of wrapping.
int earnedLoginFriendPoints();
// The step's picture, added to the popup above its text: the file of that name
// in the writable folder when a patch left one there, else the built-in sprite
// frame; null (logged by the sprite layer) when neither exists.
engine::Sprite* addLoginChainPicture(engine::Node* popup, const std::string& patchFile, const std::string& frameName);
// Switches every item of the hub's bars; nothing happens without a hub.
void setHubBarsEnabled(bool enabled);
