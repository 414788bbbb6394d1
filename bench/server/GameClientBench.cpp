// Round trips of the game's own server client (ServerManager, the host's
// cipher in a JVM, the engine's HTTP client) through the real server on the
// sample data: battle start and result, an upgrade, a draw (start, pick,
// finish), an exchange, and a battle result for a player with 1,000 cards.
//   server_game_client_bench [round trips per measurement, default 5]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Core/GameLayerFlowController.h"
#include "GameMenu/GameMenuLayer.h"
#include "InGame/InGameLayer.h"
#include "LiveWorld.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "Register/RegisterLayer.h"
#include "RoundTrips.h"


namespace {

class Starter : public GeneralHelperEventHandler {
public:
    void singleBattleRequestCompleted(bool) override { ++answers; }
    int answers = 0;
};


}  // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    clienttest::LiveWorld world("\"generalDataDir\": \"" GILDMARCH_SOURCE_DIR "/assets/Common/GeneralData\"");
    GameLayerFlowController* flow = GameLayerFlowController::sharedManager();
    GameManager* game = world.game();
    ServerManager* client = world.client();
    auto done = [&](const std::string& completion) {
        const bool ok = world.runUntilLogged("ServerManager::" + completion + "()");
        world.logs.clear();
        return ok;
    };

    RegisterLayer* layer = engine::createAutoreleased<RegisterLayer>();
    flow->_registerLayer = layer;
    client->registration_register("Bench", 1);
    world.runUntilLogged("RegisterLayer::onRegistrationCompleted()");
    flow->_registerLayer = nullptr;
    const std::string player = std::to_string(game->getPlayerData()->playerId);
    auto sql = [&](const std::string& assignments) {
        world.server.sql("UPDATE players SET " + assignments + " WHERE player_id = " + player);
    };
    sql("tutorial_state = -1, gold = 2000000000, gem = 2000000000, sta = 1000000, max_sta = 1000000");
    client->gameLogin_login();
    world.runUntilLogged("GameLayerFlowController::setLoginFinish()");
    engine::RefPtr<InGameLayer> battle = InGameLayer::create();
    engine::RefPtr<GameMenuLayer> hub = GameMenuLayer::create();
    hub->loadPlayerSettingLayer();
    flow->_inGameLayer = battle.get();
    flow->_gameMenuLayer = hub.get();
    world.logs.clear();

    Starter starter;
    auto battleRoundTrip = [&] {
        client->setGeneralHelperEventHandler(&starter);
        client->inGame_startSinglePlayBattle("level1");
        if (!done("inGame_createSinglePlayBattleCompleted")) return false;
        game->_gameResult = GameResult_PlayerWin;
        client->inGame_submitBattleResult();
        return done("inGame_submitBattleResultCompleted");
    };
    std::printf("%d round trips each, the game's client over verified HTTPS on loopback\n", count);
    // Each answer is handed over on a frame of the test world, which draws its scene.
    measureRoundTrips("one frame of the test world", count, nullptr, [&] {
        world.clock.advanceFrames(1);
        return true;
    });
    measureRoundTrips("battle start + result", count, nullptr, battleRoundTrip);

    // The upgrade: three element cards fed each time to a devil card with room
    // for fifty levels.
    engine::Array* owned = game->getPlayerData()->getPlayerItemArray();
    auto serverNext = [&] {
        return static_cast<int>(world.server.count("SELECT next_item_uid FROM players WHERE player_id = " + player));
    };
    Item* target = Item::createItemDevilCardFromDevil(5, 1);
    target->itemUniqueID = serverNext();
    owned->addObject(target);
    world.server.sql("INSERT INTO owned_cards (player_id, item_uid, item_id, item_type, level, exp, selected_pos) "
                     "VALUES (" + player + ", " + std::to_string(target->itemUniqueID) + ", 5, 1, 1, 0, -1)");
    sql("next_item_uid = " + std::to_string(target->itemUniqueID + 1));
    measureRoundTrips("upgrade (three feeders)", count,
            [&] {
                // Unique ids from the server's counter: the results' reward cards moved it on.
                int next = serverNext();
                for (int slot = 0; slot < 3; ++slot) {
                    Item* feeder = Item::createItemElementCard(1);
                    feeder->itemUniqueID = next++;
                    feeder->setItemElementPos(slot);
                    owned->addObject(feeder);
                    world.server.sql("INSERT INTO owned_cards (player_id, item_uid, item_id, item_type, level, exp, "
                                     "selected_pos) VALUES (" + player + ", " + std::to_string(feeder->itemUniqueID) +
                                     ", 1, 2, 1, 0, -1)");
                }
                sql("next_item_uid = " + std::to_string(next));
                hub->getPlayerSettingLayer()->setCurUpgradingItem(target);
            },
            [&] {
                client->playerSetting_upgradeDevilCard();
                return done("playerSetting_upgradeDevilCardCompleted");
            });

    measureRoundTrips("draw start + pick + finish", count, nullptr, [&] {
        client->luckyDraw_makeLuckyDraw(LuckyDrawType_GoldDraw, 1);
        if (!done("luckyDraw_makeLuckyDrawCompleted")) return false;
        client->luckyDraw_acceptDrawResult(LuckyDrawType_GoldDraw);
        if (!done("luckyDraw_acceptDrawResultCompleted")) return false;
        client->luckyDraw_finishLuckyDraw(LuckyDrawType_GoldDraw);
        return done("luckyDraw_finishLuckyDrawCompleted");
    });
    measureRoundTrips("exchange", count, nullptr, [&] {
        client->shop_makeExchange(1);
        return done("shop_makeExchangeCompleted");
    });

    // A player who owns 1,000 cards: every result answer lists and rebuilds them all.
    std::string values;
    const int first = serverNext() + 10000;
    for (int i = 0; i < 1000 - static_cast<int>(owned->count()); ++i)
        values += std::string(i ? "," : "") + "(" + player + "," + std::to_string(first + i) + ",2,1,1,0,-1)";
    world.server.sql("INSERT INTO owned_cards (player_id, item_uid, item_id, item_type, level, exp, selected_pos) VALUES " +
                     values);
    measureRoundTrips("result, player with 1,000 cards", count, nullptr, battleRoundTrip);
    std::printf("cards owned at the end: %u\n", owned->count());

    flow->_inGameLayer = nullptr;
    flow->_gameMenuLayer = nullptr;
    return 0;
}
