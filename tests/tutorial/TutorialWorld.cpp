#include "TutorialWorld.h"

#include <cstdio>

#include "InGame/InGameLayer.h"

void TutorialWorld::SetUp()
{
    HubWorld::SetUp();
    game()->getGameData()->tutorialStartState = TutorialState_GameMenu1Prepare;
    // The frame loop ticks the machine only for a registered player: with
    // none the tests tick it themselves, one tick at a time.
    game()->getPlayerData()->playerId = 0;
}

void TutorialWorld::putAt(int current, int pending)
{
    TutorialManager* machine = tutorial();
    machine->curState = current;
    machine->nextState = pending;
    machine->lockingState = false;
}

std::vector<int> TutorialWorld::checkpointsSent() const
{
    std::vector<int> stored;
    for (const std::string& line : log.lines()) {
        int checkpoint = 0;
        if (std::sscanf(line.c_str(), "TutorialManager: checkpoint %d", &checkpoint) == 1) stored.push_back(checkpoint);
    }
    return stored;
}


void TutorialWorld::showBattleScreen()
{
    InGameLayer* battle = InGameLayer::create();
    runningScene()->addChild(battle);
    flow()->_inGameLayer = battle;
    game()->_curGameState = GameState_InGame;
}
