// A whole exchange of a battle without drawing: 1,000 hero attacks (a board
// dealt, its six lines scored, each scoring line's hit dealt to the devil)
// and 1,000 devil turns (a skill chosen and cast through the battle layer, or
// a normal attack), one engine frame each, on a seeded random sequence.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchmarkDecks.h"
#include "SampleAssets.h"
#include "Battle/DevilSkill.h"
#include "Battle/DevilSkillManager.h"
#include "Battle/Item.h"
#include "Battle/PlayerDevil.h"
#include "Battle/PlayerMain.h"
#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "Deck/CardObject.h"
#include "Deck/DeckManager.h"
#include "InGame/InGameLayer.h"
#include "base/Array.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/String.h"
#include "scene/Director.h"
#include "scene/GLView.h"
#include "scene/Scene.h"
#include "scene/TestClock.h"

namespace {

constexpr int kExchanges = 1000;

engine::Dictionary* devilSkillData(const char* type, const char* frequency, const char* chance,
                                   const std::vector<const char*>& params)
{
    engine::Dictionary* dict = engine::Dictionary::create();
    dict->setObject(engine::String::create(type), "devilSkillType");
    dict->setObject(engine::String::create(type), "devilSkillDisplayName");
    dict->setObject(engine::String::create(frequency), "castFrequency");
    dict->setObject(engine::String::create(chance), "castChancePercent");
    dict->setObject(engine::String::create("0"), "castConstraintMinHPPercent");
    dict->setObject(engine::String::create("100"), "castConstraintMaxHPPercent");
    engine::Array* list = engine::Array::create();
    for (const char* p : params) list->addObject(engine::String::create(p));
    dict->setObject(list, "devilSkillParamValueArry");
    return dict;
}

// A running battle: a scene with the battle layer, the game's combatants with
// plain numbers, a team of three cards and a devil with five skills.
struct Battle {
    Battle()
    {
        scene = engine::Director::getInstance()->resetToStage({320, 480});
        clock.advanceFrames(1);
        layer = InGameLayer::create();
        scene->addChild(layer);
        // The skills reach the battle through the flow controller, as in the game.
        GameLayerFlowController::sharedManager()->_inGameLayer = layer;

        GameManager* game = GameManager::sharedManager();
        hero = game->getPlayer();
        devil = game->getDevil();
        hero->resetPlayer();
        hero->itemDevilCardArry->removeAllObjects();
        for (int slot = 0; slot < 3; ++slot) {
            Item* card = Item::create();
            card->itemType = 1;
            card->itemSelectedPos = slot;
            hero->itemDevilCardArry->addObject(card);
        }
        hero->setMaxHP(50000);
        hero->setBaseATK(120);
        devil->resetPlayer();
        devil->cleanDevilSkillArry();
        devil->setMaxHP(40000);
        devil->setBaseATK(60);
        devil->setBaseDEF(20);
        devil->setAttributeType(AttributeType_Fire);
        devil->addDevilSkill(DevilSkillManager::getDevilSkill(devilSkillData("Attack", "99", "25", {"1", "20", "60"})));
        devil->addDevilSkill(DevilSkillManager::getDevilSkill(devilSkillData("Healing", "99", "10", {"1", "5", "10"})));
        devil->addDevilSkill(DevilSkillManager::getDevilSkill(devilSkillData("Slot Lock", "99", "15", {"0", "2", "2", "-1"})));
        devil->addDevilSkill(
            DevilSkillManager::getDevilSkill(devilSkillData("Special Card", "99", "10", {"2;2;30", "3;1;50"})));
        devil->addDevilSkill(DevilSkillManager::getDevilSkill(devilSkillData("Imprison", "99", "5", {"0", "0", "2"})));
        game->setPlayerActive();
        layCards();
        hero->restoreFullHP();
        devil->restoreFullHP();
    }
    ~Battle()
    {
        cards = nullptr;
        GameLayerFlowController::sharedManager()->_inGameLayer = nullptr;
        layer->removeFromParentAndCleanup(true);
        DeckManager::sharedManager()->cleanDeck();
        DeckManager::sharedManager()->resetCardLock();
        hero->itemDevilCardArry->removeAllObjects();
        hero->resetPlayer();
        devil->resetPlayer();
        devil->cleanDevilSkillArry();
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::getInstance()->clear();
    }

    // Lays nine cards on the board and five in the hand once; every deal
    // then turns them to new random faces, so a deal makes no cards or sprites.
    void layCards()
    {
        DeckManager* deck = DeckManager::sharedManager();
        deck->cleanDeck();
        cards = engine::Array::create();
        for (int i = 0; i < 14; ++i) {
            CardObject* card = CardObject::normalCard(CardNum_2, CardSuit_Club);
            cards->addObject(card);
            if (i < 9) {
                card->cardBoardPos = engine::Vec2(static_cast<float>(i % 3), static_cast<float>(i / 3));
                deck->transferCard(card, CardBelongTo_Board);
            } else {
                deck->transferCard(card, CardBelongTo_PlayerHand);
            }
        }
    }

    void deal()
    {
        for (engine::Ref* object : *cards) {
            auto* card = static_cast<CardObject*>(object);
            card->cardType = CardType_Normal;
            card->specialCardType = SpecialCardType_None;
            card->cardNum = static_cast<CardNum>(engine::arc4random() % 13);
            card->cardSuit = static_cast<CardSuit>(engine::arc4random() % 4);
        }
    }

    // Scores the six lines and hits the devil once per scoring line; answers the damage dealt.
    int heroAttack()
    {
        deal();
        DeckManager* deck = DeckManager::sharedManager();
        deck->updatePokerHandResult(hero->getItemDevilCardArry());
        int dealt = 0;
        for (int line = 0; line < 6; ++line) {
            const PokerHand hand = deck->getCheckLineHand(static_cast<CheckLine>(line));
            if (hand <= PokerHand_None) continue;
            const int hit = hero->getBaseATK() * hero->getPlayerPokerHandATKPercent(hand) / 100;
            const int damage = hero->getPlayerDmg(hit, AttributeType_Water, devil->getAttributeType(), devil->getDEF());
            devil->subtractHP(damage);
            dealt += damage;
        }
        if (devil->getCurHP() <= 0) devil->restoreFullHP();
        return dealt;
    }

    // Casts the devil's chosen skill through the battle layer, or attacks normally.
    void devilTurn()
    {
        GameManager::sharedManager()->_round += 1;
        if (DevilSkill* skill = devil->getDevilSkillForCasting()) {
            layer->runDevilSkill(skill);
            ++casts;
        } else {
            hero->subtractHP(devil->getDevilDmg(hero));
        }
        DeckManager::sharedManager()->updateCardLock();
        layer->updateCardLockAnim();
        for (engine::Ref* object : *hero->getItemDevilCardArry()) {
            Item* card = static_cast<Item*>(object);
            if (card->itemImprisonedTurns > 0) --card->itemImprisonedTurns;
        }
        if (hero->getCurHP() < 1000) hero->restoreFullHP();
    }

    void frame()
    {
        clock.advanceFrames(1);
        layer->update();
    }

    engine::TestClock clock;
    engine::Scene* scene = nullptr;  // not owned: the director runs it
    InGameLayer* layer = nullptr;    // not owned: the scene holds it
    PlayerMain* hero = nullptr;      // not owned: the game keeps its combatants
    PlayerDevil* devil = nullptr;
    int casts = 0;
    engine::RefPtr<engine::Array> cards;
};

void BM_BattleExchange(benchmark::State& state)
{
    DeckManager::debugPrints = false;
    // Nobody reads the game's log lines here, so they are not even formatted.
    engine::setLogPrinting(false);
    long long dealt = 0;
    int casts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Random::seed(kExchangeSeed);
        auto* battle = new Battle();
        state.ResumeTiming();
        for (int turn = 0; turn < kExchanges; ++turn) {
            dealt += battle->heroAttack();
            battle->devilTurn();
            battle->frame();
        }
        state.PauseTiming();
        casts = battle->casts;
        delete battle;
        state.ResumeTiming();
    }
    state.counters["damage_per_exchange"] = static_cast<double>(dealt) / static_cast<double>(state.iterations());
    state.counters["devil_skill_casts"] = casts;
    engine::setLogPrinting(true);
}
// Long enough that the pictures a battle makes once (tinted glows, banners)
// weigh as little as in a battle of many turns.
BENCHMARK(BM_BattleExchange)->MinTime(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarksOnSampleAssets(argc, argv); }
