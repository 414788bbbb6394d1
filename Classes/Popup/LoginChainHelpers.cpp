/*
 * Gives the login popups their counts, pictures and control of the hub's buttons. The functions
 * keep no state of their own: they read the GameManager's records, the writable folder and the
 * current menu bar on each call.
 */
#include "Popup/LoginChainHelpers.h"

#include <climits>
#include <cstdint>

#include "Core/GameManager.h"
#include "Core/MessageData.h"
#include "platform/FileUtils.h"
#include "sprites/Sprite.h"
#include "UIElement/MZMainMenuBar.h"

using namespace engine;

int unreadInboxMessageCount()
{
    Array* messages = GameManager::sharedManager()->getInboxData()->messageArray.get();
    if (!messages) return 0;
    int unread = 0;
    // Entries that are not MessageData fail the cast and are not counted.
    for (Ref* object : *messages) {
        auto* message = dynamic_cast<MessageData*>(object);
        if (message && !message->isRead) ++unread;
    }
    return unread;
}

int earnedLoginFriendPoints()
{
    const GameData* data = GameManager::sharedManager()->getGameData();
    // Widening the first operand makes the additions run in 64 bits: 2000000000 + 1000000000 + 0
    // is clamped to 2147483647.
    const int64_t sum = static_cast<int64_t>(data->friendPointBuffA) + data->friendPointBuffB + data->friendPointBuffC;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

namespace {
Sprite* createLoginChainPicture(const std::string& patchFile, const std::string& frameName)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string patched = files->getWritablePath() + patchFile;
    if (files->isFileExist(patched)) {
        // A patch file that exists but cannot be loaded falls through to the built-in frame.
        if (Sprite* picture = Sprite::create(patched)) return picture;
    }
    return Sprite::createWithSpriteFrameName(frameName);
}
}  // namespace

Sprite* addLoginChainPicture(Node* popup, const std::string& patchFile, const std::string& frameName)
{
    Sprite* picture = createLoginChainPicture(patchFile, frameName);
    if (!picture) return nullptr;
    picture->setPosition(Vec2(0, 45));
    popup->addChild(picture);
    return picture;
}

void setHubBarsEnabled(bool enabled)
{
    if (MZMainMenuBar* bar = MZMainMenuBar::current()) bar->setEnableForAllMainMenuItem(enabled);
}
