/*
 * Lets ServerManager forget a handler that is being destroyed, and logs failures by default.
 */
#include "Tools/RequestEventHandler/PatchEventHandler.h"

#include "Tools/ServerManager.h"
#include "base/Log.h"

PatchEventHandler::~PatchEventHandler() { ServerManager::handlerGone(this); }

void PatchEventHandler::handleRequestFailed(const std::string& actionKey)
{
    engine::log("PatchEventHandler: %s failed, nothing waits for it", actionKey.c_str());
}
