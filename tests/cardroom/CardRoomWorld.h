#pragma once
// A running card room for the card-room suites: the hub of the game menu on
// a 320 × 568 stage on the test clock, holding the room read from
// "PlayerSettingLayer.ccbi" with the sample assets, started on its page; the
// sample general data, fresh records in a private writable folder, the
// tutorial finished, and a server client whose requests are only noted (a
// test answers them itself). Owned cards are made by the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Item.h"
#include "Core/GameManager.h"
#include "GameMenu/GameMenuLayer.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "Tools/ServerManager.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "scene/Scene.h"
#include "scene/TestClock.h"

class RQPopup;

class CardRoomWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Suites of the room's pieces (sprites, detail view, grid) need no room.
    virtual bool wantsRoom() const { return true; }

    GameManager* game() const { return GameManager::sharedManager(); }
    ServerManager* client() const { return ServerManager::sharedManager(); }
    PlayerSettingLayer* room() const { return _hub ? _hub->getPlayerSettingLayer() : nullptr; }
    GameMenuLayer* hub() const { return _hub.get(); }

    void advance(float seconds) { clock.advance(seconds); }
    void frames(unsigned int count) { clock.advanceFrames(count); }

    // An owned card of the sample album with a unique id of its own (or the one given).
    Item* own(int devilId, int level = 1, int uniqueId = -1);
    Item* ownElement(int elementId);
    // Every devil of the sample album costs the same at every level.
    void setDevilCost(int devilId, int cost);
    // A team card of that cost in the slot (the cost set on its own devil).
    Item* teamCard(int slot, int cost, int uniqueId = -1);

    // The room shows the owned cards as they are now: team, page and stats.
    void refreshRoom();
    // A tap on the inventory cell of the card, the page shown afresh first.
    void pick(Item* card);
    // Switches the room and lets every panel come to rest.
    void enterMode(int mode);
    // The touch on the room's own handler: down, held for the seconds, up.
    void touchFor(const engine::Vec2& point, float seconds, int finger = 0);
    void tap(engine::Node* node, float seconds = 0.1f) { touchFor(worldCentre(node), seconds); }
    static engine::Vec2 worldCentre(const engine::Node* node);
    ItemSprite* cell(int index) const;
    ItemSprite* teamSlot(int slot) const;

    // The requests sent since set-up, by action key.
    int sent(const std::string& actionKey) const;
    std::string lastBody() const { return _bodies.empty() ? "" : _bodies.back(); }
    // Answers the deck upload as the server does (an empty answer).
    void answerDeckSync();
    // The popup shown last and not hidden yet, or null.
    static RQPopup* topPopup();
    static std::vector<std::string> asserts();

    engine::TestClock clock;
    engine::Scene* scene = nullptr;  // not owned: the director runs it
    engine::LogCapture logs{true};

private:
    engine::RefPtr<GameMenuLayer> _hub;
    std::string _folder;
    std::vector<std::string> _keys;
    std::vector<std::string> _bodies;
};
