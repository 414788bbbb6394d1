#include "Tutorial/TutorialManager.h"

#include "Core/GameManager.h"

TutorialManager* TutorialManager::sharedManager()
{
    static TutorialManager* instance = new TutorialManager();
    return instance;
}

bool TutorialManager::isInTutorial() const
{
    return GameManager::sharedManager()->getTutorialStartState() != kTutorialFinished;
}
