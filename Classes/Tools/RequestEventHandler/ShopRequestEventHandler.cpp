/*
 * Supplies fallback bodies for the shop callbacks, which log the method's name or the failed
 * action key and do nothing else, so a screen overrides only what it uses.
 */
#include "Tools/RequestEventHandler/ShopRequestEventHandler.h"

#include "Tools/ServerManager.h"
#include "base/Log.h"

namespace {
void unhandled(const char* operation) { engine::log("ShopRequestEventHandler::%s not handled", operation); }
}  // namespace

// The handler may already have been replaced by another one; ServerManager compares pointers and
// clears the slot only on a match.
ShopRequestEventHandler::~ShopRequestEventHandler() { ServerManager::handlerGone(this); }

void ShopRequestEventHandler::handleExtendBagCompleted(int, int) { unhandled("handleExtendBagCompleted"); }
void ShopRequestEventHandler::handleRecoverStaCompleted(int, int, int) { unhandled("handleRecoverStaCompleted"); }
void ShopRequestEventHandler::handleInsufficientGem() { unhandled("handleInsufficientGem"); }
void ShopRequestEventHandler::handleGetExchangeItemListCompleted(engine::Array*)
{
    unhandled("handleGetExchangeItemListCompleted");
}
void ShopRequestEventHandler::handleMakeExchangeCompleted(bool) { unhandled("handleMakeExchangeCompleted"); }

void ShopRequestEventHandler::handleRequestFailed(const std::string& actionKey)
{
    engine::log("ShopRequestEventHandler: %s failed, nothing waits for it", actionKey.c_str());
}
