#pragma once

#include "ActionOutcome.h"
#include "BattleActions.h"
#include "CardRoomActions.h"
#include "CommunityActions.h"
#include "Database.h"
#include "DrawActions.h"
#include "FriendActions.h"
#include "GameRequest.h"
#include "GeneralData.h"
#include "InvitationActions.h"
#include "MailActions.h"
#include "PlayerStore.h"
#include "ServerRandom.h"
#include "ServerSettings.h"
#include "ShopActions.h"
#include "SocialNetworkActions.h"

#include <cstdint>
#include <string>

namespace gildmarch::server {

// The actions of the "/Game" endpoint, each run inside the request's
// transaction. Gates (maintenance, version, patches) and the player check
// come before; the caller commits or rolls back by the outcome.
class GameActions {
public:
    GameActions(const ServerSettings& settings, const GeneralData& data, ServerRandom& random)
        : _settings(settings),
          _data(data),
          _gameplay(settings, data, random),
          _battles(_gameplay),
          _cardRoom(_gameplay),
          _draws(_gameplay),
          _shop(_gameplay),
          _friends(settings.social),
          _mail(data),
          _invitations(settings.social),
          _socialNetwork(settings) {}

    static bool isKnown(const std::string& actionKey);
    // Friends, mail, invitations, the social network and the community.
    static bool isSocial(const std::string& actionKey);
    // Actions a player who has not registered yet (player id 0) may send.
    static bool allowsUnregistered(const std::string& actionKey);
    // Requests the client sends on its own, with nobody waiting for the answer.
    static bool isBackground(const std::string& actionKey);
    // The tutorial's checkpoints, in order; -1 (finished) is the last.
    static bool isCheckpoint(int32_t state);
    static int checkpointRank(int32_t state);
    // Answers the player may not get twice from one request.
    static bool isReplayable(const std::string& actionKey);

    // What the request needs from outside the database (the social network),
    // asked before its transaction; `db` is only read. Blocks while it asks.
    SocialNetworkAnswer askOutside(Database& db, const GameRequest& request) const;
    ActionOutcome run(Database& db, const GameRequest& request, int64_t now, const SocialNetworkAnswer& network) const;

    // Player names: 1 to 15 characters of valid UTF-8 without control characters.
    static bool isValidPlayerName(const std::string& name);

private:
    ActionOutcome checkUpdate(const GameRequest& request) const;
    ActionOutcome registerPlayer(Database& db, const GameRequest& request, int64_t now) const;
    ActionOutcome login(Database& db, const GameRequest& request, int64_t now) const;
    std::string loginAnswer(Database& db, int32_t playerId, int32_t goldReward, bool firstLoginToday,
                            int64_t now) const;
    static void writeLoginLists(JsonWriter& w, PlayerStore& store, int32_t playerId, int64_t now);
    ActionOutcome updateTutorialState(Database& db, const GameRequest& request) const;
    ActionOutcome updatePushToken(Database& db, const GameRequest& request, int64_t now) const;
    ActionOutcome patchRequest(Database& db, const GameRequest& request) const;

    PlayerRow starterPlayer(const std::string& fbid, const std::string& name, int32_t hero, int64_t now) const;
    std::string registrationAnswer(PlayerStore& store, int32_t playerId) const;
    int32_t ensureCompanion(PlayerStore& store, int64_t now) const;
    static int32_t newSecretCode();

    const ServerSettings& _settings;
    const GeneralData& _data;
    GameplayContext _gameplay;
    BattleActions _battles;
    CardRoomActions _cardRoom;
    DrawActions _draws;
    ShopActions _shop;
    FriendActions _friends;
    MailActions _mail;
    InvitationActions _invitations;
    SocialNetworkActions _socialNetwork;
    CommunityActions _community;
};

}  // namespace gildmarch::server
