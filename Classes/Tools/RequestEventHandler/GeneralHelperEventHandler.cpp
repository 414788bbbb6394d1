/*
 * Reports the handler's destruction to ServerManager, and logs failed requests that no override
 * deals with.
 */
#include "Tools/RequestEventHandler/GeneralHelperEventHandler.h"

#include "Tools/ServerManager.h"
#include "base/Log.h"

GeneralHelperEventHandler::~GeneralHelperEventHandler() { ServerManager::handlerGone(this); }

void GeneralHelperEventHandler::handleRequestFailed(const std::string& actionKey)
{
    engine::log("GeneralHelperEventHandler: %s failed, nothing waits for it", actionKey.c_str());
}
