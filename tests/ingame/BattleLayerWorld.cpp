/*
 * Puts a battle screen on a test stage with fixed combatant numbers, runs it frame by frame and
 * clears up after it. SetUp builds the stage, sets the shared hero, devil and deck, and then reads
 * the layer and loads its HUD. A test acts on the layer and lets time pass through advance, which
 * moves the clock and then updates the layer the flow controller holds. The managers are shared
 * and outlive a test, so TearDown leaves the battle first, gives the saved devil data back and
 * resets the stage last.
 */
#include "BattleLayerWorld.h"

#include <string>

#include "SampleBattle.h"

#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "Core/InGameLayerLoader.h"
#include "Deck/DeckManager.h"
#include "GamePopupManager.h"
#include "Tutorial/TutorialManager.h"
#include "audio/AudioEngine.h"
#include "InGame/CardLockSprite.h"
#include "base/AutoreleasePool.h"
#include "base/MessageBox.h"
#include "base/Random.h"
#include "base/String.h"
#include "input/TouchDispatcher.h"
#include "labels/LabelBMFont.h"
#include "platform/FileUtils.h"
#include "scene/Director.h"
#include "scene/GLView.h"
#include "scene/Layer.h"
#include "sprites/SpriteFrameCache.h"
#include "textures/TextureCache.h"

namespace {

engine::Dictionary* child(engine::Dictionary* parent, const std::string& key)
{
    // Made new and not looked up, so a second call with the same key does not return the first
    // dictionary. Returning the child lets calls nest into a path.
    engine::Dictionary* made = engine::Dictionary::create();
    parent->setObject(made, key);
    return made;
}

// Devil data holding the one album card the casting cards stand for.
engine::Dictionary* castingCardData(int devilId, int atk, int rec)
{
    engine::Dictionary* data = engine::Dictionary::create();
    char key[16];
    // %04d pads to four digits, so 901 gives "devil0901": nine characters and the terminator,
    // within the 16.
    std::snprintf(key, sizeof(key), "devil%04d", devilId);
    engine::Dictionary* param = child(child(child(data, "DevilAlbum"), key), "devilCardParam");
    // Lowest and highest are the same number, so the range leaves just one value: 200 for attack
    // with the numbers SetUp passes.
    for (const char* name : {"devilMinATK", "devilMaxATK"}) param->setObject(engine::String::create(std::to_string(atk)), name);
    for (const char* name : {"devilMinREC", "devilMaxREC"}) param->setObject(engine::String::create(std::to_string(rec)), name);
    return data;
}

std::string textOf(engine::LabelBMFont* label) { return label ? label->getString() : "<no label>"; }

}  // namespace

InGameLayer* BattleLayerWorld::readBattleLayer(engine::Scene* stage)
{
    auto* layer = dynamic_cast<InGameLayer*>(GameLayerFlowController::loadCCBILayer(
        "InGameLayer.ccbi", "InGameLayer", GameLayerFlowController::getLayerDefaultNodeLoaderLibrary(),
        InGameLayerLoader::loader()));
    if (!layer) return nullptr;
    stage->addChild(layer);
    GameLayerFlowController::sharedManager()->_inGameLayer = layer;
    return layer;
}

void BattleLayerWorld::buildStage()
{
    scene = engine::Director::getInstance()->resetToStage({320, 568});
    samplebattle::useSampleAssets();
    // Cleared after the assets are in place, so asserts() and audioCalls() count from here on.
    engine::MessageBox::clear();
    clearSounds();
    clock.advanceFrames(1);
}

void BattleLayerWorld::resetStage()
{
    // The battle goes first, before the deck and the managers are reset under it. TearDown may
    // have left it already; leaveBattle then returns at once.
    leaveBattle();
    DeckManager::sharedManager()->cleanDeck();
    DeckManager::sharedManager()->resetCardLock();
    GamePopupManager::purgeSharedInstance();
    // The tutorial's machine decides the battles' tutorial rules while it runs.
    TutorialManager::sharedManager()->reset();
    engine::TouchDispatcher::getInstance()->removeAllDelegates();
    engine::Director::getInstance()->reset();
    engine::Random::useSystemRandom();
    engine::AutoreleasePool::getInstance()->clear();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::FileUtils::getInstance()->restoreDefaults();
    engine::MessageBox::clear();
}

void BattleLayerWorld::SetUp()
{
    buildStage();
    GameManager* game = GameManager::sharedManager();
    // Kept in a RefPtr, since the next line replaces it in the game and TearDown has to give it
    // back.
    _savedDevilData = game->getDevilGeneralDict();
    game->setDevilGeneralDict(castingCardData(kCardDevilId, kCardATK, kCardREC));
    game->setPlayerActive();
    game->_round = 1;
    game->_devilStartRound = 1;
    hero = game->getPlayer();
    devil = game->getDevil();
    // The resets come before the numbers, so that they cannot undo them.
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

    battle = readBattleLayer(scene);
    // A failed assertion ends SetUp, and Google Test skips the test body but still runs TearDown,
    // where leaveBattle copes with a null battle.
    ASSERT_NE(battle, nullptr) << "InGameLayer.ccbi could not be read";
    // The screen as a battle shows it, without the battle itself.
    battle->loadSS();
    battle->loadHPBarUI();
    battle->loadTowerUI();
    battle->loadDevilIconBoardLayer();
    battle->loadComboResultBoardLayer();
    battle->loadOtherUI();
    // As a battle starts: both bars full.
    hero->restoreFullHP();
    devil->restoreFullHP();
}

void BattleLayerWorld::TearDown()
{
    leaveBattle();
    hero->itemDevilCardArry->removeAllObjects();
    hero->resetPlayer();
    devil->resetPlayer();
    devil->cleanDevilSkillArry();
    // Given back before the reference is dropped; the other way round get() would yield null.
    GameManager::sharedManager()->setDevilGeneralDict(_savedDevilData.get());
    _savedDevilData = nullptr;
    resetStage();
}

void BattleLayerWorld::advance(float seconds) { advanceFrames(engine::TestClock::framesFor(seconds)); }

void BattleLayerWorld::advanceFrames(unsigned int frames)
{
    for (unsigned int i = 0; i < frames; ++i) {
        clock.advanceFrames(1);
        // The layer is looked up anew in each frame, as a frame may have taken it away; without
        // one just the clock moves.
        if (InGameLayer* running = GameLayerFlowController::sharedManager()->_inGameLayer) running->update();
    }
}

void BattleLayerWorld::scriptRandom(std::vector<uint32_t> values) { engine::Random::script(values, 7); }

void BattleLayerWorld::leaveBattle()
{
    if (!battle) return;
    // As the flow controller leaves the battle state.
    battle->cleanGame();
    // The layer may be gone after its removal, so both pointers to it are cleared; advanceFrames
    // could otherwise update a dead layer.
    battle->removeFromParentAndCleanup(true);
    battle = nullptr;
    GameLayerFlowController::sharedManager()->_inGameLayer = nullptr;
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
    // The same number that equip() stores as itemSelectedPos for the team card.
    card->selectedPos = slot;
    return card;
}

std::string BattleLayerWorld::heroHPLabel() const { return textOf(battle ? battle->playerHPLabel.get() : nullptr); }

std::string BattleLayerWorld::devilHPLabel() const { return textOf(battle ? battle->devilHPLabel.get() : nullptr); }

std::string BattleLayerWorld::lockLabel(int cell) const
{
    auto* lock = battle && battle->cardLockLayer ? dynamic_cast<CardLockSprite*>(battle->cardLockLayer->getChildByTag(cell)) : nullptr;
    if (!lock || !lock->roundsLabel || !lock->roundsLabel->isVisible()) return "";
    return lock->roundsLabel->getString();
}

std::vector<std::string> BattleLayerWorld::asserts()
{
    std::vector<std::string> found;
    // The text is cut at " line:" so that a moved line does not change the result; without that
    // mark find gives npos and the whole text is kept.
    for (const auto& box : engine::MessageBox::shown())
        if (box.title == "Assert error") found.push_back(box.text.substr(0, box.text.find(" line:")));
    return found;
}

int BattleLayerWorld::audioCalls(const std::string& call, const std::string& file)
{
    int count = 0;
    for (const engine::AudioEvent& event : engine::AudioEngine::getInstance()->events()) {
        // A path shorter than the file name is skipped, as the unsigned subtraction below would
        // wrap. The match is on the ending: "hit.mp3" counts "sfx/hit.mp3" and also "bighit.mp3".
        if (event.call != call || event.path.size() < file.size()) continue;
        if (event.path.compare(event.path.size() - file.size(), file.size(), file) == 0) ++count;
    }
    return count;
}

void BattleLayerWorld::clearSounds() { engine::AudioEngine::getInstance()->clearEvents(); }
