#include "BattleLayerWorld.h"
#include "Core/GameLayerFlowController.h"

#include <string>

#include "Core/GameManager.h"
#include "Deck/DeckManager.h"
#include "base/AutoreleasePool.h"
#include "base/Random.h"
#include "base/String.h"
#include "scene/Director.h"
#include "scene/GLView.h"

namespace {

engine::Dictionary* child(engine::Dictionary* parent, const std::string& key)
{
    engine::Dictionary* made = engine::Dictionary::create();
    parent->setObject(made, key);
    return made;
}

// Devil data holding the one album card the casting cards stand for.
engine::Dictionary* castingCardData(int devilId, int atk, int rec)
{
    engine::Dictionary* data = engine::Dictionary::create();
    char key[16];
    std::snprintf(key, sizeof(key), "devil%04d", devilId);
    engine::Dictionary* param = child(child(child(data, "DevilAlbum"), key), "devilCardParam");
    for (const char* name : {"devilMinATK", "devilMaxATK"}) param->setObject(engine::String::create(std::to_string(atk)), name);
    for (const char* name : {"devilMinREC", "devilMaxREC"}) param->setObject(engine::String::create(std::to_string(rec)), name);
    return data;
}

}  // namespace

void BattleLayerWorld::SetUp()
{
    using namespace engine;
    scene = engine::Director::getInstance()->resetToStage({320, 480});
    clock.advanceFrames(1);

    GameManager* game = GameManager::sharedManager();
    _savedDevilData = game->getDevilGeneralDict();
    game->setDevilGeneralDict(castingCardData(kCardDevilId, kCardATK, kCardREC));
    game->setPlayerActive();
    game->_round = 1;
    game->_devilStartRound = 1;
    hero = game->getPlayer();
    devil = game->getDevil();
    hero->resetPlayer();
    hero->resetTalentDevilCard();
    hero->itemDevilCardArry->removeAllObjects();
    hero->setMaxHP(kHeroMaxHP);
    hero->setBaseREC(kHeroREC);
    devil->resetPlayer();
    devil->cleanDevilSkillArry();
    devil->devilEnemyType = 0;
    devil->setMaxHP(kDevilMaxHP);
    devil->setBaseATK(kDevilBaseATK);
    devil->setAttributeType(AttributeType_Fire);
    DeckManager::sharedManager()->cleanDeck();
    DeckManager::sharedManager()->resetCardLock();
    engine::Random::seed(7);

    battle = InGameLayer::create();
    scene->addChild(battle);
    GameLayerFlowController::sharedManager()->_inGameLayer = battle;
    // As a battle starts: both bars full.
    hero->restoreFullHP();
    devil->restoreFullHP();
}

void BattleLayerWorld::TearDown()
{
    leaveBattle();
    DeckManager::sharedManager()->cleanDeck();
    DeckManager::sharedManager()->resetCardLock();
    hero->itemDevilCardArry->removeAllObjects();
    hero->resetPlayer();
    devil->resetPlayer();
    devil->cleanDevilSkillArry();
    GameManager::sharedManager()->setDevilGeneralDict(_savedDevilData.get());
    _savedDevilData = nullptr;
    engine::Director::getInstance()->reset();
    engine::Random::useSystemRandom();
    engine::AutoreleasePool::getInstance()->clear();
}

void BattleLayerWorld::advance(float seconds)
{
    const unsigned int frames = engine::TestClock::framesFor(seconds);
    for (unsigned int i = 0; i < frames; ++i) {
        clock.advanceFrames(1);
        if (InGameLayer* running = GameLayerFlowController::sharedManager()->_inGameLayer) running->update();
    }
}

void BattleLayerWorld::scriptRandom(std::vector<uint32_t> values) { engine::Random::script(values, 7); }

void BattleLayerWorld::leaveBattle()
{
    if (!battle) return;
    battle->removeFromParentAndCleanup(true);
    GameLayerFlowController::sharedManager()->_inGameLayer = nullptr;
    battle = nullptr;
}

CardObject* BattleLayerWorld::giveHandCard(CardNum num, CardSuit suit)
{
    CardObject* card = CardObject::normalCard(num, suit);
    DeckManager::sharedManager()->transferCard(card, CardBelongTo_PlayerHand);
    return card;
}

Item* BattleLayerWorld::equip(int slot)
{
    Item* card = Item::create();
    card->itemID = kCardDevilId;
    card->itemType = 1;
    card->itemCurLevel = 1;
    card->itemMaxLevel = 1;
    card->itemSelectedPos = slot;
    hero->itemDevilCardArry->addObject(card);
    return card;
}

CardObject* BattleLayerWorld::castingCard(int slot, CardSuit suit)
{
    CardObject* card = CardObject::devilCard(kCardDevilId);
    card->cardSuit = suit;
    card->selectedPos = slot;
    return card;
}
