#include "Tutorial/TutorialManager.h"

#include "Core/GameManager.h"
#include "base/Dictionary.h"

TutorialManager* TutorialManager::sharedManager()
{
    static TutorialManager* instance = new TutorialManager();
    return instance;
}

bool TutorialManager::isInTutorial()
{
    return GameManager::sharedManager()->getTutorialStartState() != FinishedState;
}

engine::Dictionary* TutorialManager::getTutorialLevelDataDict()
{
    GameManager* game = GameManager::sharedManager();
    engine::Dictionary* tutorial = game->getTutorialGeneralDict();
    if (!tutorial) return nullptr;
    auto* levels = dynamic_cast<engine::Dictionary*>(tutorial->objectForKey("Level"));
    if (!levels) return nullptr;
    HeroCardType type = game->getSelectedHeroType();
    bool isHero = type >= HeroCardType_RoyalWarrior && type <= HeroCardType_ShiningAssassin;
    const char* name = isHero ? HeroCardTypeNames.at(type) : "Public";
    return dynamic_cast<engine::Dictionary*>(levels->objectForKey(name));
}

void TutorialManager::unlockState()
{
    if (!isInTutorial()) return;
    lockingState = false;
    lockingGameLoop = false;
}
