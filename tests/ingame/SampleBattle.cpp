/*
 * Sets up one repeatable battle for tests and benchmarks. setUpProfileAndLevel fills the shared
 * GameManager with a player, a team and a level, and setServerDevils stands in for the server by
 * building devil records from the level's own entries. buildBenchStage points the engine's shared
 * services at a folder, then calls the profile setup, while startBattle loads the battle layer
 * from that state. The state is global, so the profile and level must be in place before
 * startBattle runs.
 */
#include "SampleBattle.h"

#include <cstdlib>

#include "Battle/Item.h"
#include "Core/GameLayerFlowController.h"
#include "Core/GameData.h"
#include "Core/GameManager.h"
#include "Core/HeroCard.h"
#include "Core/PlayerData.h"
#include "InGame/InGameLayer.h"
#include "Tools/DevilData.h"
#include "Tools/ServerManager.h"
#include "Tutorial/TutorialManager.h"
#include "base/Array.h"
#include "base/Dictionary.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/Number.h"
#include "base/Random.h"
#include "base/String.h"
#include "network/HttpRequest.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/TestClock.h"

using namespace engine;

namespace samplebattle {
namespace {

// The level entry's devil of that id, for its level and reward set.
Dictionary* levelEntryOf(Array* list, const std::string& id)
{
    // A null list is replaced by an empty array, so the loop body is skipped and the lookup ends
    // in null.
    for (Ref* object : list ? *list : *Array::create()) {
        auto* entry = dynamic_cast<Dictionary*>(object);
        if (entry && entry->valueForKey("devilID")->getString() == id) return entry;
    }
    return nullptr;
}

// Makes one record per id, in the order of the ids, so a repeated id gives two records. An id that
// the level does not list still gets a record, with level 1 and the reward set "NONE".
Array* serverList(Array* levelList, const std::vector<std::string>& ids)
{
    Array* records = Array::create();
    for (const std::string& id : ids) {
        DevilData* record = DevilData::create();
        record->setDevilId(String::create(id));
        Dictionary* entry = levelEntryOf(levelList, id);
        record->setDevilLevel(Integer::create(entry ? std::atoi(entry->valueForKey("devilLevel")->getCString()) : 1));
        record->setDevilRewardSet(String::create(entry ? entry->valueForKey("devilRewardSet")->getString() : "NONE"));
        record->setRewardSetIndex(Integer::create(0));
        records->addObject(record);
    }
    return records;
}

}  // namespace

void useSampleAssets()
{
    const std::string assets = GILDMARCH_ASSETS_DIR;
    FileUtils::getInstance()->setSearchPaths(
        {assets + "/SD", assets + "/SD/Font", assets + "/SD/output/sprite_sheet", assets + "/Common/ccbResources",
         assets + "/Common/GeneralData", assets + "/Common/LanguageData", assets + "/Common/ParticlesEffect",
         assets + "/Common/SoundEffect", assets + "/Common/BackgroundMusic"});
}

void setUpProfileAndLevel()
{
    GameManager* game = GameManager::sharedManager();
    {
        LogCapture quiet;
        game->init();
    }
    // The record takes the checkpoint as the server's answer would give it.
    game->getGameData()->tutorialStartState = TutorialManager::FinishedState;
    PlayerData* profile = game->getPlayerData();
    profile->playerLevel = 10;
    HeroCard* heroCard = HeroCard::heroCard(HeroCardType_RoyalWarrior, game->getPlayerHeroCardAlbumDataDict(HeroCardType_RoyalWarrior));
    heroCard->heroCardCurLevel = 5;
    profile->playerHeroCardArray = Array::create();
    profile->playerHeroCardArray->addObject(heroCard);
    profile->selectedHeroCardType = HeroCardType_RoyalWarrior;
    profile->playerItemArray = Array::create();
    // Slot and devil number run together: slot 0 takes devil 1, slot 1 devil 2 and slot 2 devil 3.
    for (int slot = 0; slot < 3; ++slot) {
        Item* card = Item::createItemDevilCardFromDevil(slot + 1, 5);
        card->setUniqueID();
        card->itemSelectedPos = slot;
        game->addPlayerItem(card);
    }
    game->_curLevel = 9;
    game->_progressLevel = 12;
    game->_isDungeonGame = false;
    // The level numbers are set before the key, and the devil lists come last because they look up
    // the level's entries through the manager.
    game->setLevelKey();
    setLevelsServerDevils();
}

void setServerDevils(const std::vector<std::string>& basics, const std::vector<std::string>& bosses)
{
    GameManager* game = GameManager::sharedManager();
    game->setCurBasicDevilDataAry(serverList(game->getLevelDataBasicDevilSet(), basics));
    game->setCurBossDevilDataAry(serverList(game->getLevelDataBossList(), bosses));
}

void setLevelsServerDevils() { setServerDevils({"devil0001", "devil0002", "devil0003"}, {"devil0005", "devil0004"}); }

Scene* buildBenchStage(const std::string& folder)
{
    Scene* stage = Director::getInstance()->resetToStage({320, 568});
    useSampleAssets();
    // The writable folder and the saved defaults are redirected before the profile setup, which
    // loads its data from there.
    FileUtils::getInstance()->setWritablePath(folder + "/");
    UserDefault::resetForTests(folder + "/UserDefault.xml");
    Clock::setFixedTime(1700000000);
    // The empty sender drops each request, so no answer ever arrives through it.
    ServerManager::sharedManager()->setRequestSender([](HttpRequest*) {});
    setUpProfileAndLevel();
    // Seeding after the setup makes the sequence start at the same point, whatever numbers the
    // setup drew.
    Random::seed(11);
    return stage;
}

InGameLayer* startBattle(Scene* stage, TestClock& clock)
{
    // This replaces the lists on each start, so devils chosen earlier with setServerDevils do not
    // reach this battle.
    setLevelsServerDevils();
    auto* battle = dynamic_cast<InGameLayer*>(GameLayerFlowController::sharedManager()->loadLayer(GameState_InGame));
    if (!battle) return nullptr;
    stage->addChild(battle);
    // The layer is on the stage and one frame has passed before startUp is called.
    clock.advanceFrames(1);
    battle->startUp();
    return battle;
}

}  // namespace samplebattle
