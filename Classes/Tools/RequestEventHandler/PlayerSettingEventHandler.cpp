/*
 * Has ServerManager drop its pointer to a handler being destroyed, and logs failed requests as the
 * default answer.
 */
#include "Tools/RequestEventHandler/PlayerSettingEventHandler.h"

#include "Tools/ServerManager.h"
#include "base/Log.h"

PlayerSettingEventHandler::~PlayerSettingEventHandler() { ServerManager::handlerGone(this); }

void PlayerSettingEventHandler::handleRequestFailed(const std::string& actionKey)
{
    engine::log("PlayerSettingEventHandler: %s failed, nothing waits for it", actionKey.c_str());
}
