#pragma once
#include <gtest/gtest.h>

#include <string>

#include "Core/GameManager.h"
#include "base/Dictionary.h"

// A small world for the game state: a private preference store and writable
// folder, a fixed clock, and a few lines of general data (devils 1 to 3,
// element cards 1 to 3, hero cards 1 to 4, curves and reward sets). Every
// record starts from its default.
class StateFixture : public ::testing::Test {
public:
    static engine::Dictionary* dict(std::initializer_list<std::pair<const char*, const char*>> texts);
    static void put(engine::Dictionary* parent, const char* key, engine::Ref* child);

protected:
    void SetUp() override;
    void TearDown() override;

    GameManager* game() const { return GameManager::sharedManager(); }
    // Drops the preference store from memory and loads every record again
    // from what was flushed: what a new process would see.
    void restart();
    // Owned devil card of the album id; a unique id from the game record.
    Item* own(int devilId, int level = 1);
    Item* ownElement(int elementId);


    std::string _folder;
    time_t _now = 1700000000;
};
