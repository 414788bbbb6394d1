#pragma once
#include <string>

namespace engine {
class Array;
class String;
}  // namespace engine

// Hears the answers of the card-draw requests. Every default logs that
// nobody handled the call.
class CardDrawRequestEventHandler {
public:
    // Resume flag (false for a re-roll), re-roll flag, draw key, drawn cards,
    // next draw index, draws available, re-roll cost, extra-pick cost.
    virtual void handleDrawRequestCompleted(bool isResume, bool isRefresh, engine::String* drawKey,
                                            engine::Array* results, int nextDrawIndex, int availableDrawCount,
                                            int refreshCost, int additionDrawCost);
    virtual void handlePickRequestCompleted(int nextDrawIndex, int availableDrawCount, int additionDrawCost);
    virtual void handleFinishLuckyDrawCompleted();
    virtual void handleGetIsResumeCompleted(bool isResume);
    virtual void handleRequestFailed(const std::string& actionKey);

protected:
    // Clears the server client's slot when it still holds this handler.
    ~CardDrawRequestEventHandler();
};
