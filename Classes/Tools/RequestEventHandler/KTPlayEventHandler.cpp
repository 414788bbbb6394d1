/*
 * Tells ServerManager when the handler is destroyed, and logs a failed request unless a subclass
 * overrides that.
 */
#include "Tools/RequestEventHandler/KTPlayEventHandler.h"

#include "Tools/ServerManager.h"
#include "base/Log.h"

KTPlayEventHandler::~KTPlayEventHandler() { ServerManager::handlerGone(this); }

void KTPlayEventHandler::handleRequestFailed(const std::string& actionKey)
{
    engine::log("KTPlayEventHandler: %s failed, nothing waits for it", actionKey.c_str());
}
