/*
 * Gives each login test a private folder with fresh records and the helpers to set up a login and
 * click through its popups. The constructor redirects the file paths before it loads the records,
 * and the destructor undoes the login type and deletes the folder. The game manager is shared by
 * the whole process, so the setters write to global state.
 */
#include "LoginWorld.h"

#include <cstdlib>
#include <filesystem>

#include "base/Log.h"
#include "Core/MessageData.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "Tools/Popup/RQPopup.h"
#include "UIElement/MZPopup.h"

using namespace engine;

namespace logintest {

LoginWorld::LoginWorld()
{
    char pattern[] = "/tmp/gildmarch-login-XXXXXX";
    // mkdtemp replaces the X characters in the array itself, which therefore has to be writable.
    if (mkdtemp(pattern)) _folder = pattern;
    FileUtils::getInstance()->setWritablePath(_folder + "/");
    UserDefault::resetForTests(_folder + "/UserDefault.xml");
    LogCapture quiet;
    game()->loadRecords();
    game()->setCurLoginType("");
}

LoginWorld::~LoginWorld()
{
    game()->setCurLoginType("");
    // The name is empty when no folder was made, and then there is nothing to delete.
    if (!_folder.empty()) std::filesystem::remove_all(_folder);
}

void LoginWorld::setFriendPointCounters(int a, int b, int c)
{
    GameData* data = game()->getGameData();
    data->friendPointBuffA = a;
    data->friendPointBuffB = b;
    data->friendPointBuffC = c;
}

void LoginWorld::setInbox(const std::vector<bool>& readFlags)
{
    Array* messages = Array::create();
    for (bool read : readFlags) {
        MessageData* message = MessageData::data();
        message->isRead = read;
        messages->addObject(message);
    }
    game()->getInboxData()->messageArray = messages;
}

RQPopup* LoginWorld::top() const { return popups()->topOfStack(); }

std::vector<RQPopup*> LoginWorld::popupsOnScene() const
{
    std::vector<RQPopup*> found;
    for (Node* child : scene->getChildren()) {
        if (auto* popup = dynamic_cast<RQPopup*>(child)) found.push_back(popup);
    }
    return found;
}

// Does nothing when the top popup is missing or has no close button.
void LoginWorld::pressOk()
{
    auto* popup = dynamic_cast<MZPopup*>(top());
    if (!popup || !popup->getCloseItem()) return;
    tap(popup->getCloseItem());
    settle();
}

std::vector<int> LoginWorld::runChain(int limit)
{
    std::vector<int> shown;
    settle();
    // The limit ends the loop if a popup will not close; its identity is then noted again on each
    // pass, up to 8 times by default.
    while (top() && limit-- > 0) {
        shown.push_back(top()->getIdentity());
        pressOk();
    }
    return shown;
}

}  // namespace logintest
