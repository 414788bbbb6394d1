#include "BattleScreenWorld.h"

#include <cstdlib>
#include <filesystem>

#include "Battle/Item.h"
#include "Core/GameLayerFlowController.h"
#include "Core/HeroCard.h"
#include "Core/PlayerData.h"
#include "Deck/DeckManager.h"
#include "Tools/DevilData.h"
#include "Tools/ServerManager.h"
#include "Tutorial/TutorialManager.h"
#include "base/Array.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/Number.h"
#include "base/Random.h"
#include "base/String.h"
#include "network/HttpRequest.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

using namespace engine;

namespace {
// The level entry's devil of that id, for its reward set.
Dictionary* levelEntryOf(Array* list, const std::string& id)
{
    for (Ref* object : list ? *list : *Array::create()) {
        auto* entry = dynamic_cast<Dictionary*>(object);
        if (entry && entry->valueForKey("devilID")->getString() == id) return entry;
    }
    return nullptr;
}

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

void BattleScreenWorld::SetUp()
{
    buildStage();
    char pattern[] = "/tmp/gildmarch-battle-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    _folder = pattern;
    FileUtils::getInstance()->setWritablePath(_folder + "/");
    UserDefault::resetForTests(_folder + "/UserDefault.xml");
    Clock::setFixedTime(1700000000);
    {
        LogCapture quiet;
        game()->init();
    }
    game()->getGameData()->tutorialStartState = TutorialManager::FinishedState;
    PlayerData* profile = game()->getPlayerData();
    profile->playerLevel = 10;
    HeroCard* heroCard = HeroCard::heroCard(HeroCardType_RoyalWarrior, game()->getPlayerHeroCardAlbumDataDict(HeroCardType_RoyalWarrior));
    heroCard->heroCardCurLevel = 5;
    profile->playerHeroCardArray = Array::create();
    profile->playerHeroCardArray->addObject(heroCard);
    profile->selectedHeroCardType = HeroCardType_RoyalWarrior;
    profile->playerItemArray = Array::create();
    for (int slot = 0; slot < 3; ++slot) {
        Item* card = Item::createItemDevilCardFromDevil(slot + 1, 5);
        card->setUniqueID();
        card->itemSelectedPos = slot;
        game()->addPlayerItem(card);
    }
    game()->_curLevel = 9;
    game()->_progressLevel = 12;
    game()->_isDungeonGame = false;
    game()->setLevelKey();
    setServerDevils({"devil0001", "devil0002", "devil0003"}, {"devil0005", "devil0004"});
    ServerManager::sharedManager()->setRequestSender([this](HttpRequest* request) {
        ServerManager* server = ServerManager::sharedManager();
        _requests.push_back(server->getCurActionKey()->getString() + " " + server->getCurReqBodyStr()->getString());
        (void)request;
    });
    hero = game()->getPlayer();
    devil = game()->getDevil();
    engine::Random::seed(11);
}

void BattleScreenWorld::TearDown()
{
    ServerManager::sharedManager()->setRequestSender([](HttpRequest*) {});
    resetStage();
    GameLayerFlowController::sharedManager()->reset();
    game()->resetGame();
    Clock::useSystemTime();
    std::filesystem::remove_all(_folder);
}

void BattleScreenWorld::setServerDevils(const std::vector<std::string>& basics, const std::vector<std::string>& bosses)
{
    game()->setCurBasicDevilDataAry(serverList(game()->getLevelDataBasicDevilSet(), basics));
    game()->setCurBossDevilDataAry(serverList(game()->getLevelDataBossList(), bosses));
}

void BattleScreenWorld::startBattle()
{
    GameLayerFlowController* flow = GameLayerFlowController::sharedManager();
    battle = dynamic_cast<InGameLayer*>(flow->loadLayer(GameState_InGame));
    ASSERT_NE(battle, nullptr) << "the battle layer could not be built";
    scene->addChild(battle);
    clock.advanceFrames(1);
    battle->startUp();
}

void BattleScreenWorld::runLoop(float seconds) { runLoopFrames(TestClock::framesFor(seconds)); }

void BattleScreenWorld::runLoopFrames(unsigned int frames)
{
    for (unsigned int i = 0; i < frames; ++i) {
        clock.advanceFrames(1);
        GameLayerFlowController::sharedManager()->inGameLoop();
    }
}

bool BattleScreenWorld::runUntilStep(int step, float limit)
{
    for (unsigned int frame = 0; frame < TestClock::framesFor(limit); ++frame) {
        if (game()->_curLoopState == step && game()->_nextLoopState == 0) return true;
        runLoopFrames(1);
    }
    return game()->_curLoopState == step;
}

CardObject* BattleScreenWorld::place(int handIndex, int column)
{
    Array* hand = DeckManager::sharedManager()->getDeckArry(CardBelongTo_PlayerHand);
    auto* card = hand ? dynamic_cast<CardObject*>(hand->objectAtIndex(handIndex)) : nullptr;
    if (card) card->cardBoardPos = Vec2(static_cast<float>(column), 2);
    return card;
}
