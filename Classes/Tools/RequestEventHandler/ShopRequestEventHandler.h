#pragma once
#include <string>

namespace engine {
class Array;
}

// Hears the answers of the backpack, stamina and exchange-centre requests.
// Every default logs that nobody handled the call.
class ShopRequestEventHandler {
public:
    // The new backpack size in rows of five, and the gem count.
    virtual void handleExtendBagCompleted(int rows, int gems);
    // Stamina, maximum stamina, gem count.
    virtual void handleRecoverStaCompleted(int sta, int maxSta, int gems);
    virtual void handleInsufficientGem();
    // The offers (ExchangeCenterItem records).
    virtual void handleGetExchangeItemListCompleted(engine::Array* offers);
    virtual void handleMakeExchangeCompleted(bool done);
    virtual void handleRequestFailed(const std::string& actionKey);

protected:
    // Clears the server client's slot when it still holds this handler.
    ~ShopRequestEventHandler();
};
