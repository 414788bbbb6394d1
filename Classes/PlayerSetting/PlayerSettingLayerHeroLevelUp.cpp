// PlayerSettingLayer: raising the shown hero one level for friend points, up
// to level 50: the confirmation with the values now and after, the friend
// points paid before the request goes out, and the result layer that the
// next tap dismisses. The tutorial polls two flags of this sequence: the
// animation and the reply still pending.
#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "Core/HeroCard.h"
#include "Core/LanguageManager.h"
#include "Core/LevelUpHeroAnimLayerLoader.h"
#include "Core/RecordStoreManager.h"
#include "Core/SoundManager.h"
#include "Core/Utilities.h"
#include "GameMenu/GameMenuLayer.h"
#include "GamePopupManager.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "Popup/ConfirmHeroUpgradePopup.h"
#include "Popup/SimpleNoticePopup.h"
#include "Tools/ServerManager.h"
#include "Tutorial/TutorialManager.h"
#include "base/Log.h"
#include "labels/LabelBMFont.h"
#include "scenefile/AnimationManager.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
// Runs the level-up of the shown hero as a chain of steps. levelUpHeroAction checks the level and
// opens the confirmation, levelUpHero takes the friend points and sends the request, and the reply
// leads to levelUpHeroCompleted or levelUpFailed. On success the values are read, the card is
// raised and saved, and the result layer stays up until levelUpHeroAnimCompleted removes it.
// actionInProgress is set when the request goes out and cleared at the end of either path, so a
// second level-up can't start in between.
constexpr int kHeroMaxLevel = 50;
constexpr int kResultZ = 10;

GameManager* game() { return GameManager::sharedManager(); }

const char* text(MessageKey key) { return LanguageManager::sharedManager()->getLocalizedStringByKey(key)->getCString(); }

void showNumber(LabelBMFont* label, int value)
{
    if (label) label->setString(formatString("%d", value));
}

// The hero's level, HP, ATK and REC at a level.
struct HeroValues {
    int level, hp, atk, rec;
};

HeroValues heroValues(int type, int level)
{
    // The list fills HeroValues by position, so its order must stay level, HP, ATK, REC.
    return {level, game()->getPlayerHP(type, level), game()->getPlayerBaseATK(type, level),
            game()->getPlayerBaseREC(type, level)};
}

void showValues(LabelBMFont* level, LabelBMFont* hp, LabelBMFont* atk, LabelBMFont* rec, const HeroValues& values)
{
    showNumber(level, values.level);
    showNumber(hp, values.hp);
    showNumber(atk, values.atk);
    showNumber(rec, values.rec);
}
}  // namespace

void PlayerSettingLayer::levelUpHeroAction(Ref* sender)
{
    // While a request is out or its result is still up, a tap does nothing, not even the click
    // sound.
    if (actionInProgress) return;
    HeroCard* hero = game()->getPlayerHeroCardByType(getShownHeroType());
    // Stored even when the lookup gives null, so no earlier hero stays behind in levellingHero.
    levellingHero = hero;
    if (!hero) return;
    // 50 is the highest level: a hero at 49 may still rise once.
    if (hero->heroCardCurLevel >= kHeroMaxLevel) {
        SimpleNoticePopup* warning = SimpleNoticePopup::create(SimpleNoticeType_Warning, text(MessageKey_Upgrade_Maxlevel_Warn_Title),
                                                               text(MessageKey_Upgrade_Maxlevel_Warn_Body));
        GamePopupManager::sharedInstance()->showPopup(warning, nullptr, this, getZOrder() + 1, this);
        return;
    }
    // The tutorial is unlocked past the level check, so a tap refused at the highest level leaves
    // it as it was.
    if (TutorialManager::isInTutorial()) TutorialManager::sharedManager()->unlockState();
    SoundManager::sharedManager()->playsfx(SE_Click);
    if (auto* button = dynamic_cast<Node*>(sender)) bounce(button, button->getScale() + 0.1f, button->getScale());
    const int type = hero->heroCardType;
    const HeroValues now = heroValues(type, hero->heroCardCurLevel);
    const HeroValues next = heroValues(type, hero->heroCardCurLevel + 1);
    // The values after come first and the values now second: for a hero at level 12 the first
    // argument is 13 and the fifth is 12.
    GamePopupManager::sharedInstance()->showPopupOnTop(
        ConfirmHeroUpgradePopup::create(next.level, next.hp, next.atk, next.rec, now.level, now.hp, now.atk, now.rec), nullptr,
        this);
}

void PlayerSettingLayer::levelUpHero()
{
    // Both flags are raised before the checks, so the tutorial already sees the sequence as
    // pending when this method returns.
    levelUpAnimPending = true;
    levelUpReplyPending = true;
    HeroCard* hero = game()->getPlayerHeroCardByType(getShownHeroType());
    if (!hero) return;
    // The price is the one for the level the hero leaves: going from 12 to 13 pays the amount for
    // 12. paidFriendPoint both takes the points and tells whether they sufficed.
    if (!game()->paidFriendPoint(game()->getHeroCardLevelUpRequireFriendPoint(hero->heroCardCurLevel))) {
        // Nothing is sent; the tutorial's flags stay pending.
        SimpleNoticePopup* notice =
            SimpleNoticePopup::create(SimpleNoticeType_FriendPoint, text(MessageKey_NoHeroPointTitle), text(MessageKey_NoHeroPointBody));
        GamePopupManager::sharedInstance()->showPopupOnTop(notice, nullptr, this);
        return;
    }
    actionInProgress = true;
    ServerManager::sharedManager()->playerSetting_levelUpHero(hero->heroCardType);
}

void PlayerSettingLayer::levelUpHeroCompleted()
{
    log("PlayerSettingLayer::levelUpHeroCompleted()");
    SoundManager::sharedManager()->playsfx(SE_LevelUp);
    // The reply has arrived, but levelUpAnimPending stays set until the result layer is dismissed.
    levelUpReplyPending = false;
    if (GameMenuLayer* menu = hub()) {
        menu->loadPlayerInfoLayer();
        menu->refreshPlayerInfoLayer();
    }
    const int type = getShownHeroType();
    HeroCard* hero = game()->getPlayerHeroCardByType(type);
    if (!hero) return;
    // Read before setLevelUpHeroCard: before and after both go through the same card, and read
    // later they would show equal values.
    const HeroValues before = heroValues(type, hero->heroCardCurLevel);
    LevelUpHeroAnimLayer* layer = openLevelUpResult(type);
    game()->setLevelUpHeroCard(type);
    RecordStoreManager::sharedManager()->save();
    const HeroValues after = heroValues(type, hero->heroCardCurLevel);
    if (layer) {
        showValues(layer->heroCardBeforeLevelLabel.get(), layer->heroCardBeforeHPLabel.get(), layer->heroCardBeforeATKLabel.get(),
                   layer->heroCardBeforeRECLabel.get(), before);
        showValues(layer->heroCardAfterLevelLabel.get(), layer->heroCardAfterHPLabel.get(), layer->heroCardAfterATKLabel.get(),
                   layer->heroCardAfterRECLabel.get(), after);
    }
    refresHeroChangeLayer(hero);
    // Without its layer there is nothing to dismiss: the room goes on at once.
    if (!layer) levelUpHeroAnimCompleted();
}

// Loads and attaches the result layer, or returns null when the file gives no
// LevelUpHeroAnimLayer; levelUpHeroCompleted then ends the sequence itself.
LevelUpHeroAnimLayer* PlayerSettingLayer::openLevelUpResult(int heroType)
{
    auto* layer = dynamic_cast<LevelUpHeroAnimLayer*>(GameLayerFlowController::loadCCBILayerWithDefaultLoader(
        "LevelUpHeroAnimLayer.ccbi", "LevelUpHeroAnimLayer", LevelUpHeroAnimLayerLoader::loader()));
    if (!layer) {
        log("PlayerSettingLayer: LevelUpHeroAnimLayer.ccbi cannot be read; no result is shown");
        return nullptr;
    }
    addChild(layer, kResultZ);
    layer->setHandler(this);
    layer->setup();
    levelUpHeroAnimLayer = layer;
    if (Node* values = layer->heroDesNode.get(); values && values->getParent()) values->getParent()->reorderChild(values, 1);
    if (layer->playerSprite) setSpriteFrameIfPresent(layer->playerSprite.get(), formatString("hero_%02d.png", heroType));
    return layer;
}

// Also called without a layer; then just the flags are cleared.
void PlayerSettingLayer::levelUpHeroAnimCompleted()
{
    actionInProgress = false;
    if (levelUpHeroAnimLayer) {
        // The listener goes first, so the animation has nobody to report to while its layer is
        // being removed.
        if (AnimationManager* manager = levelUpHeroAnimLayer->getAnimationManager()) manager->setCompletionListener(nullptr);
        levelUpHeroAnimLayer->setAnimationManager(nullptr);
        levelUpHeroAnimLayer->removeFromParentAndCleanup(true);
        levelUpHeroAnimLayer = nullptr;
    }
    levelUpHeroFinish();
}

void PlayerSettingLayer::levelUpHeroFinish() { levelUpAnimPending = false; }

void PlayerSettingLayer::levelUpFailed()
{
    // The refusal's corrected balance replaces the friend points paid here;
    // the room only leaves its wait, so the back button works again.
    actionInProgress = false;
    // Both flags set by levelUpHero are cleared together here, since no result layer will come to
    // clear the first.
    levelUpAnimPending = false;
    levelUpReplyPending = false;
}
