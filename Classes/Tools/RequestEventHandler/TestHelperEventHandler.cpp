/*
 * Withdraws the handler from ServerManager when it is destroyed, and logs failures by default.
 */
#include "Tools/RequestEventHandler/TestHelperEventHandler.h"

#include "Tools/ServerManager.h"
#include "base/Log.h"

TestHelperEventHandler::~TestHelperEventHandler() { ServerManager::handlerGone(this); }

void TestHelperEventHandler::handleRequestFailed(const std::string& actionKey)
{
    engine::log("TestHelperEventHandler: %s failed, nothing waits for it", actionKey.c_str());
}
