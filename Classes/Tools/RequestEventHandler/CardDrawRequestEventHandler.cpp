/*
 * Supplies fallback bodies for the card-draw callbacks: each one writes a log line and returns, so
 * a handler overrides just the answers it needs.
 */
#include "Tools/RequestEventHandler/CardDrawRequestEventHandler.h"

#include "Tools/ServerManager.h"
#include "base/Log.h"

namespace {
void unhandled(const char* operation) { engine::log("CardDrawRequestEventHandler::%s not handled", operation); }
}  // namespace

// The server client keeps a bare pointer to its handler. Without this call a later answer would go
// to a destroyed object; the slot is left alone if another handler has taken it.
CardDrawRequestEventHandler::~CardDrawRequestEventHandler() { ServerManager::handlerGone(this); }

void CardDrawRequestEventHandler::handleDrawRequestCompleted(bool, bool, engine::String*, engine::Array*, int, int,
                                                             int, int)
{
    unhandled("handleDrawRequestCompleted");
}
void CardDrawRequestEventHandler::handlePickRequestCompleted(int, int, int) { unhandled("handlePickRequestCompleted"); }
void CardDrawRequestEventHandler::handleFinishLuckyDrawCompleted() { unhandled("handleFinishLuckyDrawCompleted"); }
void CardDrawRequestEventHandler::handleGetIsResumeCompleted(bool) { unhandled("handleGetIsResumeCompleted"); }

void CardDrawRequestEventHandler::handleRequestFailed(const std::string& actionKey)
{
    engine::log("CardDrawRequestEventHandler: %s failed, nothing waits for it", actionKey.c_str());
}
