/*
 * Withdraws a handler from ServerManager on destruction, and logs failed requests that a subclass
 * does not handle.
 */
#include "Tools/RequestEventHandler/SocialRequestEventHandler.h"

#include "Tools/ServerManager.h"
#include "base/Log.h"

SocialRequestEventHandler::~SocialRequestEventHandler() { ServerManager::handlerGone(this); }

void SocialRequestEventHandler::handleRequestFailed(const std::string& actionKey)
{
    engine::log("SocialRequestEventHandler: %s failed, nothing waits for it", actionKey.c_str());
}
