#pragma once
#include <string>

class Item;
namespace engine {
class Array;
}

// Hears the answer to a card evolution; the card room also hears through it
// that one of its requests failed.
class PlayerSettingEventHandler {
public:
    // Success, the card before evolution, the new card, the ids of the element
    // cards used.
    virtual void devilEvolveCompleted(bool, Item*, Item*, engine::Array*) {}
    // The default only logs.
    virtual void handleRequestFailed(const std::string& actionKey);

protected:
    // Clears the server client's slot when it still holds this handler.
    ~PlayerSettingEventHandler();
};
