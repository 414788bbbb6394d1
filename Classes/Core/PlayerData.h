#pragma once
#include "Core/CCDate.h"
#include "base/Array.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/String.h"

#include <string>

// The player's profile record: level and EXP, texts, stamina, hero cards and
// owned cards.
class PlayerData : public engine::Ref {
public:
    // A new profile with the defaults (four locked hero cards, no cards).
    static PlayerData* data();

    virtual engine::String* getFacebookId() const { return facebookId.get(); }
    virtual void setFacebookId(engine::String* id) { facebookId = id; }
    virtual engine::String* getPlayerName() const { return playerName.get(); }
    virtual void setPlayerName(engine::String* name) { playerName = name; }
    virtual engine::String* getPlayerTitle() const { return playerTitle.get(); }
    virtual void setPlayerTitle(engine::String* title) { playerTitle = title; }
    virtual engine::String* getPlayerQuote() const { return playerQuote.get(); }
    virtual void setPlayerQuote(engine::String* quote) { playerQuote = quote; }
    virtual engine::Array* getPlayerHeroCardArray() const { return playerHeroCardArray.get(); }
    virtual engine::Array* getPlayerItemArray() const { return playerItemArray.get(); }

    int getPlayerLevel() const { return playerLevel; }
    int getPlayerExp() const { return playerExp; }
    int getPrePlayerLevel() const { return prePlayerLevel; }
    int getPrePlayerExp() const { return prePlayerExp; }
    // Keep the previous value so the result screen can play the change.
    void setPlayerLevel(int level);
    void setPlayerExp(int exp);

    // Devil cards 1..3 in slots 0..2 with hero type 3; and cards 1..24 for
    // debugging. Development aids only.
    void loadInfiniteCorridorData();
    void loadDebugData();

    int playerLevel = 1;
    int playerExp = 0;
    int prePlayerLevel = 0;
    int prePlayerExp = 0;
    engine::RefPtr<engine::String> facebookId;
    engine::RefPtr<engine::String> playerName;
    engine::RefPtr<engine::String> playerTitle;
    engine::RefPtr<engine::String> playerQuote;
    engine::RefPtr<engine::Array> playerHeroCardArray;
    engine::RefPtr<engine::Array> playerItemArray;
    int playerId = 0;
    int playerSTA = 0;
    int playerMaxSTA = 20;
    int playerCost = 20;
    bool hasInitGemGiveAway = false;
    int selectedHeroCardType = 1;
    CCDate staRegenStartDate;
    int secretCode = 0;
    // What proves to the game server that requests come from this player's
    // own client: 32 hex digits the server hands out once ("" until then).
    std::string playerSecret;
};
