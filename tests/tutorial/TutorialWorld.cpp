#include "TutorialWorld.h"

#include <cstdio>

void TutorialWorld::SetUp()
{
    HubWorld::SetUp();
    game()->getGameData()->tutorialStartState = TutorialState_GameMenu1Prepare;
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

GameMenuLayer* TutorialWorld::openTutorialHub(int page)
{
    // The machine must not run while the hub is built.
    TutorialManager* machine = tutorial();
    const int pending = machine->nextState;
    machine->nextState = 0;
    GameMenuLayer* menu = openHub(page);
    machine->nextState = pending;
    return menu;
}
