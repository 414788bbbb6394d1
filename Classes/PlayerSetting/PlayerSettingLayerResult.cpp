// PlayerSettingLayer: the result of an upgrade or an evolution. The reply
// opens the result layer over the room and fills its board; when the
// layer's show ends the board plays one step per level the EXP went
// through: the bar fills (a full level in 0.5 s) while the EXP label counts
// up with it, and each step after the first flashes the level-up picture
// and rolls the HP, ATK and REC gains. The next touch after the last step
// closes the layer (PlayerSettingLayerTouch.cpp).
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "Core/EvolveAnimLayerLoader.h"
#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "Core/RollScore.h"
#include "Core/SoundManager.h"
#include "Core/UpgradeAnimLayerLoader.h"
#include "Core/Utilities.h"
#include "Deck/CardSprite.h"
#include "GameMenu/GameMenuLayer.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/EaseInOut.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/FadeTo.h"
#include "actions/ProgressTo.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "base/Dictionary.h"
#include "base/Log.h"
#include "base/String.h"
#include "effects/ProgressTimer.h"
#include "labels/LabelTTF.h"
#include "scenefile/NodeLoader.h"
#include "sprites/Sprite.h"
#include "textures/Texture2D.h"

using namespace engine;

namespace {
constexpr int kResultZ = 10;
// Scaled by the target percentage in fillExpBar, not by the distance the bar still has to go: a
// step that ends at 60 percent takes 0.3 s wherever the bar starts.
constexpr float kFullBarSeconds = 0.5f;
constexpr float kCountTickSeconds = 0.01f;
constexpr int kCountTickTag = 0x45585043;  // the EXP label's pending count-up tick
constexpr float kRollSeconds = 0.2f;

GameManager* game() { return GameManager::sharedManager(); }

void showNumber(LabelTTF* label, int value)
{
    if (label) label->setString(formatString("%d", value));
}

// The board's labels double as its state: gains and rolls start from the number read back here. A
// missing label, or text without a leading number, reads as 0.
int shownNumber(const LabelTTF* label) { return label ? std::atoi(label->getString().c_str()) : 0; }

int recordNumber(Dictionary* record, const char* key)
{
    auto* text = dynamic_cast<String*>(record->objectForKey(key));
    return text ? std::atoi(text->getCString()) : 0;
}

void showFace(CardSprite* face, const Item* card)
{
    if (!face || !card) return;
    if (card->isElementCard())
        face->setElementCardSprite(card->itemID, true);
    else
        face->setDevilCardSprite(card->itemID, 13, 4);
}

void showDevilFace(CardSprite* face, int devilId)
{
    if (face) face->setDevilCardSprite(devilId, 13, 4);
}

void showElementFace(CardSprite* face, int elementId)
{
    if (face) face->setElementCardSprite(elementId, true);
}

// Fades to full and back to 155, a second each: the hint to leave.
void pulse(Node* node)
{
    if (node) node->runAction(Sequence::create(FadeTo::create(1.0f, 255), FadeTo::create(1.0f, 155)));
}

// The share of the shown level the EXP has reached, in percent; a level
// whose thresholds meet counts as full, so the bar is never divided by zero.
float levelShare(int exp, int levelStart, int levelEnd)
{
    if (levelEnd <= levelStart) return 100.0f;
    // With a level running from 100 to 300, an EXP of 150 gives 50 / 200 * 100 = 25 percent. The
    // casts keep the division from dropping its fraction.
    const float share = static_cast<float>(exp - levelStart) / static_cast<float>(levelEnd - levelStart) * 100.0f;
    // A step may end past its level: 350 in the same level would give 125 percent, which is cut to
    // 100. A full bar is also the sign by which fillExpBar and endUpgradeSteps know to empty it.
    return std::min(share, 100.0f);
}

// The "+" label flashes the gain for a second; its pop back to size hands
// the stat label its roll.
void flashGain(LabelTTF* gain, int amount, const std::function<void()>& roll)
{
    if (!gain) {
        roll();
        return;
    }
    gain->setString(formatString("+%d", amount));
    // Runs side by side with the pop below: the fade lasts 1 s in all while the pop ends after 0.1
    // s, so the stat already rolls while the gain can still be read.
    gain->runAction(Sequence::create(FadeIn::create(0.1f), DelayTime::create(0.8f), FadeOut::create(0.1f)));
    const float scale = gain->getScale();
    gain->setScale(scale + 0.2f);
    gain->runAction(Sequence::create(ScaleTo::create(0.1f, scale), CallFunc::create(roll)));
}

void roll(LabelTTF* label, const char* value)
{
    if (!label || !value) return;
    // The roll starts from the number on the label, so the label must still show the old value at
    // this point.
    label->runAction(RollScore::create(kRollSeconds, shownNumber(label), std::atoi(value), RollScoreType_Number, false));
}
}  // namespace

// ---- opening the layer ---------------------------------------------------------------------------

UpgradeAnimLayer* PlayerSettingLayer::openResultLayer(const char* file, const char* className, NodeLoader* loader)
{
    if (upgradeAnimLayer) upgradeAnimLayer->setAnimationManager(nullptr);
    auto* layer = dynamic_cast<UpgradeAnimLayer*>(
        GameLayerFlowController::loadCCBILayerWithDefaultLoader(file, className, loader));
    if (!layer) {
        // Without its layer the result has nothing to play: the room goes on.
        log("PlayerSettingLayer: %s cannot be read; no result is shown", file);
        resultAnimRunning = false;
        return nullptr;
    }
    layer->initLayout();
    setUpgradeAnimLayer(layer);
    if (layer->wallSprite && layer->wallSprite->getTexture()) layer->wallSprite->getTexture()->setAntiAliasTexParameters();
    addChild(layer, kResultZ);
    if (GameMenuLayer* menu = hub()) menu->setEnableForAllMainMenuItem(false);
    return layer;
}

// Shared by upgrade and evolution, which pass different picture names. card is read without a
// check, so the caller must pass a real one.
void PlayerSettingLayer::fillResultBoard(UpgradeAnimLayer* layer, Item* card, const std::string& art)
{
    setSpritePicture(layer->devilSprite.get(), downloadedCopyOrName(art));
    if (layer->devilNameLabel && card->itemDisplayName) layer->devilNameLabel->setString(card->itemDisplayName->getString());
    showNumber(layer->levelLabel.get(), card->itemCurLevel);
    showNumber(layer->MaxLevelLabel.get(), card->itemMaxLevel);
    showDevilFace(layer->boardDevilCardSprite.get(), card->itemID);
    const std::pair<LabelTTF*, LabelTTF*> stats[] = {{layer->HPLabel.get(), layer->addHPLabel.get()},
                                                       {layer->ATKLabel.get(), layer->addATKLabel.get()},
                                                       {layer->RECLabel.get(), layer->addRECLabel.get()}};
    const int values[] = {game()->getDevilCardHP(card), game()->getDevilCardATK(card), game()->getDevilCardREC(card)};
    // values must keep the order of stats. The numbers put here are what
    // setUpgradeResultBoardLevelUp later reads back to work out a gain, and the gain labels start
    // transparent so that flashGain can fade them in.
    for (int i = 0; i < 3; ++i) {
        showNumber(stats[i].first, values[i]);
        if (stats[i].second) stats[i].second->setOpacity(0);
    }
    showNumber(layer->costLabel.get(), game()->getDevilCardCost(card));
    showNumber(layer->curEXPLabel.get(), card->itemCurEXP);
    showNumber(layer->nextLevelEXPLabel.get(), card->itemNextLevelEXP);
    for (Sprite* magician : {layer->leftMagicianPosSprite.get(), layer->rightMagicianPosSprite.get()})
        if (magician) magician->setVisible(true);
    makeExpBar(layer);
}

// expBarPosSprite only marks the spot: it is hidden, and the bar takes over its position and
// parent. Without it the bar goes straight onto the layer.
void PlayerSettingLayer::makeExpBar(UpgradeAnimLayer* layer)
{
    Sprite* place = layer->expBarPosSprite.get();
    if (place) place->setVisible(false);
    ProgressTimer* bar = ProgressTimer::create(frameSpriteOrEmpty("devil_level_up_exp_bar.png"));
    if (!bar) return;
    bar->setType(ProgressTimer::Type::Bar);
    // Midpoint x 0 with a change rate of 1 across and 0 upwards makes the bar grow from its left
    // edge at full height.
    bar->setMidpoint(Vec2(0, 1));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(0);
    Node* parent = place && place->getParent() ? place->getParent() : layer;
    if (place) bar->setPosition(place->getPosition());
    parent->addChild(bar, 1);
    layer->expBar = bar;
}

void PlayerSettingLayer::showUpgradeResult(Item* target)
{
    UpgradeAnimLayer* layer = openResultLayer("UpgradeAnimLayer.ccbi", "UpgradeAnimLayer", UpgradeAnimLayerLoader::loader());
    if (!layer) return;
    showFace(layer->targetCardSprite.get(), target);
    CardSprite* feederFaces[] = {layer->elementCardSprite1.get(), layer->elementCardSprite2.get(),
                                 layer->elementCardSprite3.get()};
    const unsigned int feeders = upgradeFeederArray ? upgradeFeederArray->count() : 0;
    for (unsigned int i = 0; i < 3 && i < feeders; ++i)
        showFace(feederFaces[i], dynamic_cast<Item*>(upgradeFeederArray->objectAtIndex(i)));
    fillResultBoard(layer, target, formatString("devilDetailCard%04d.png", target->itemID));
    // Has to follow fillResultBoard, which creates the bar at 0 percent.
    if (layer->expBar) layer->expBar->setPercentage(game()->getItemEXPPercentage(target));
}

// The element IDs arrive as plain numbers in slot order, so no feeder cards are looked up here.
// The bar stays at 0, because an evolution plays no EXP step.
void PlayerSettingLayer::showEvolutionResult(Item* newCard, const std::array<int, 3>& elementIds)
{
    UpgradeAnimLayer* layer = openResultLayer("EvolveAnimLayer.ccbi", "EvolveAnimLayer", EvolveAnimLayerLoader::loader());
    if (!layer) return;
    for (CardSprite* face : {layer->targetCardSprite.get(), layer->topDevilCardSprite.get()})
        showDevilFace(face, newCard->itemID);
    showElementFace(layer->elementCardSprite1.get(), elementIds[0]);
    showElementFace(layer->elementCardSprite2.get(), elementIds[1]);
    showElementFace(layer->elementCardSprite3.get(), elementIds[2]);
    fillResultBoard(layer, newCard, formatString("devilAvatar%04d.png", newCard->itemID));
}

// ---- the board -----------------------------------------------------------------------------------

void PlayerSettingLayer::setUpgradeResultBoard()
{
    // Drives the whole play: a call either ends the board or plays one record, and fillExpBar
    // calls back here when the bar has arrived. Three valid records therefore mean four calls, the
    // last of which finds the list empty and goes to endUpgradeSteps.
    UpgradeAnimLayer* layer = upgradeAnimLayer.get();
    if (!layer) return;
    if (settingMode == PlayerSettingModeEvolve) {
        layer->boardStarted = true;
        finishResultBoard();
        return;
    }
    if (targetWasReadyToEvolve) {
        // A card at its maximum level gained nothing: no step to play.
        targetWasReadyToEvolve = false;
        finishResultBoard();
        return;
    }
    if (!upgradeLevelSteps || upgradeLevelSteps->count() == 0) {
        endUpgradeSteps();
        return;
    }
    playResultStep();
}

void PlayerSettingLayer::finishResultBoard()
{
    resultAnimRunning = false;
    if (upgradeAnimLayer) pulse(upgradeAnimLayer->leaveMsg.get());
}

void PlayerSettingLayer::endUpgradeSteps()
{
    UpgradeAnimLayer* layer = upgradeAnimLayer.get();
    // Cleared first, so that a tick still waiting returns at once in incredEXPCnt and cannot
    // overwrite the final number set next.
    layer->expCounting = false;
    // The ticks round down and go no further than the level's end, so the last one may fall short
    // of the EXP really reached.
    showNumber(layer->curEXPLabel.get(), layer->stepEndEXP);
    // A bar that ends full means the level was completed, so it is emptied to stand for the start
    // of the next.
    if (layer->expBar && layer->expBar->getPercentage() >= 100.0f) {
        layer->expBar->setPercentage(0);
        SoundManager::sharedManager()->playsfx(SE_UpdateDevilExpBar);
    }
    finishResultBoard();
    Item* card = game()->getUpgradingItem();
    // The rest is for a card at its maximum level, which has no next threshold: a text replaces
    // that number, and the EXP comes from the card instead of the last step.
    if (!card || card->itemCurLevel < card->itemMaxLevel) return;
    showNumber(layer->levelLabel.get(), card->itemCurLevel);
    showNumber(layer->MaxLevelLabel.get(), card->itemMaxLevel);
    if (layer->nextLevelEXPLabel) layer->nextLevelEXPLabel->setString("Max Level");
    showNumber(layer->curEXPLabel.get(), card->itemCurEXP);
    showNumber(layer->costLabel.get(), game()->getDevilCardCost(card));
}

void PlayerSettingLayer::playResultStep()
{
    UpgradeAnimLayer* layer = upgradeAnimLayer.get();
    // expCounting is still false on the first step and then stays true until the end, which is how
    // this check and the one further down single out the steps that follow a level-up.
    if (layer->expCounting) flashLevelUp(layer);
    layer->boardStarted = true;
    // The RefPtr keeps the record alive: the list may hold the last reference, and it lets go of
    // it on the next line.
    RefPtr<Dictionary> record = dynamic_cast<Dictionary*>(upgradeLevelSteps->objectAtIndex(0));
    upgradeLevelSteps->removeObjectAtIndex(0);
    if (!record) {
        setUpgradeResultBoard();
        return;
    }
    const auto curve = static_cast<DevilEXPCurveType>(recordNumber(record.get(), "itemEXPCurveTypeStr"));
    layer->shownLevel = recordNumber(record.get(), "itemLevelStr");
    layer->shownMaxLevel = recordNumber(record.get(), "itemMaxLevelStr");
    layer->stepStartEXP = recordNumber(record.get(), "itemCurEXPStr");
    // A level runs from the threshold of the level before to its own: level 5 lies between the
    // values for 4 and for 5.
    layer->levelStartEXP = GameManager::getDevilCardLevelUpEXP(curve, layer->shownLevel - 1);
    layer->levelEndEXP = GameManager::getDevilCardLevelUpEXP(curve, layer->shownLevel);
    // The EXP is a running total, not an amount within the level. Starting at 120 with 80 earned
    // ends at 200; in a level from 100 to 300 that fills the bar to 50 percent in 0.25 s.
    layer->stepEndEXP = layer->stepStartEXP + recordNumber(record.get(), "itemEarnedEXP");
    if (Item* card = game()->getUpgradingItem()) {
        showNumber(layer->levelLabel.get(), card->itemCurLevel);
        showNumber(layer->MaxLevelLabel.get(), card->itemMaxLevel);
        showNumber(layer->costLabel.get(), game()->getDevilCardCost(card->itemID, layer->shownLevel, layer->shownMaxLevel));
    }
    showNumber(layer->nextLevelEXPLabel.get(), layer->levelEndEXP);
    fillExpBar(layer, levelShare(layer->stepEndEXP, layer->levelStartEXP, layer->levelEndEXP));
    // Must stay before the flag is set, or the first step would show gains too.
    if (layer->expCounting) setUpgradeResultBoardLevelUp();
    layer->expCounting = true;
    incredEXPCnt();
    refreshPlayerStatLayer();
}

void PlayerSettingLayer::flashLevelUp(UpgradeAnimLayer* layer)
{
    SoundManager::sharedManager()->playsfx(SE_LevelUp);
    Sprite* picture = layer->levelUpLabel.get();
    if (!picture) return;
    if (picture->getOpacity() == 0) picture->runAction(FadeIn::create(0.2f));
    picture->runAction(Sequence::create(ScaleTo::create(0.2f, 1.2f), ScaleTo::create(0.2f, 1.0f)));
}

void PlayerSettingLayer::fillExpBar(UpgradeAnimLayer* layer, float percentage)
{
    FiniteTimeAction* next = CallFunc::create([this] { setUpgradeResultBoard(); });
    const float seconds = percentage * kFullBarSeconds / 100.0f;
    ProgressTimer* bar = layer->expBar.get();
    if (!bar) {
        layer->runAction(Sequence::create(DelayTime::create(seconds), next));
        return;
    }
    // Stops an earlier fill together with its callback, which would otherwise start a further step
    // of its own.
    bar->stopAllActions();
    // ProgressTo moves from where the bar stands. Without this reset the next level would run
    // backwards from 100 to its own share.
    if (bar->getPercentage() >= 100.0f) bar->setPercentage(0);
    bar->runAction(Sequence::create(EaseInOut::create(ProgressTo::create(seconds, percentage), 2.0f), next));
}

void PlayerSettingLayer::incredEXPCnt()
{
    UpgradeAnimLayer* layer = upgradeAnimLayer.get();
    if (!layer || !layer->expCounting) return;
    LabelTTF* label = layer->curEXPLabel.get();
    const float percentage = layer->expBar ? layer->expBar->getPercentage() : 0;
    const int span = layer->levelEndEXP - layer->levelStartEXP;
    // Follows the bar, easing included, instead of keeping time: at 25 percent of a level from 100
    // to 300 it shows 100 + 50 = 150. Without a bar it stays at the level's start until
    // endUpgradeSteps sets the total.
    showNumber(label, layer->levelStartEXP + static_cast<int>(static_cast<float>(span) * percentage / 100.0f));
    Node* ticker = label ? static_cast<Node*>(label) : layer;
    // playResultStep calls in directly on each step, when a tick may still be pending. Removing it
    // keeps one chain of ticks instead of one per step.
    ticker->stopActionByTag(kCountTickTag);
    Action* tick = Sequence::create(DelayTime::create(kCountTickSeconds), CallFunc::create([this] { incredEXPCnt(); }));
    tick->setTag(kCountTickTag);
    ticker->runAction(tick);
}

void PlayerSettingLayer::setUpgradeResultBoardLevelUp()
{
    UpgradeAnimLayer* layer = upgradeAnimLayer.get();
    Item* card = game()->getUpgradingItem();
    if (!layer || !card) return;
    const int level = layer->shownLevel;
    const int hp = game()->getDevilCardHP(card->itemID, level, card->itemMaxLevel);
    const int atk = game()->getDevilCardATK(card->itemID, level, card->itemMaxLevel);
    const int rec = game()->getDevilCardREC(card->itemID, level, card->itemMaxLevel);
    // The lambdas copy these strings because the roll normally starts after the pop, when this
    // method has already returned.
    const std::string hpText = formatString("%d", hp), atkText = formatString("%d", atk), recText = formatString("%d", rec);
    // The gain is what the label still lacks: with 120 shown and 135 reached it flashes +15, then
    // the label rolls from 120 to 135.
    flashGain(layer->addHPLabel.get(), hp - shownNumber(layer->HPLabel.get()), [this, hpText] { setUpgradeHP(hpText.c_str()); });
    flashGain(layer->addATKLabel.get(), atk - shownNumber(layer->ATKLabel.get()),
              [this, atkText] { setUpgradeATK(atkText.c_str()); });
    flashGain(layer->addRECLabel.get(), rec - shownNumber(layer->RECLabel.get()),
              [this, recText] { setUpgradeREC(recText.c_str()); });
}

void PlayerSettingLayer::setUpgradeHP(const char* value)
{
    if (upgradeAnimLayer) roll(upgradeAnimLayer->HPLabel.get(), value);
}

void PlayerSettingLayer::setUpgradeATK(const char* value)
{
    if (upgradeAnimLayer) roll(upgradeAnimLayer->ATKLabel.get(), value);
}

void PlayerSettingLayer::setUpgradeREC(const char* value)
{
    if (upgradeAnimLayer) roll(upgradeAnimLayer->RECLabel.get(), value);
}
