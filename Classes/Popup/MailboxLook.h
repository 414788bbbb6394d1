#pragma once

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The mailbox's look, which the leaderboards share (both load
// "mailbox.plist"): the tab bar over the list and the list's 340-point frame.
namespace MailboxLook {

// Adds "mailbox_tab_news_bar.png" at (0, 180 − its height); null when the
// sheet is missing (logged).
engine::Sprite* addTabBar(engine::Node* popup);
// Adds the frame: its bottom from y = −170, its middle stretched down from
// y = 170.
void addFrame(engine::Node* popup);
// A frame of the sheet; null and a log line when it is missing.
engine::Sprite* picture(const char* frame);

}  // namespace MailboxLook
