// The handlers through which the devil's skills and the hero's active skills
// act on the battle screen (first forms: the presentation comes with the
// battle turn).
#include <string>

#include "Battle/DevilSkill.h"
#include "Battle/Effect.h"
#include "Battle/Item.h"
#include "Battle/PlayerDevil.h"
#include "Battle/PlayerMain.h"
#include "Core/GameManager.h"
#include "Core/SoundManager.h"
#include "Deck/CardObject.h"
#include "Deck/CardSprite.h"
#include "Deck/DeckManager.h"
#include "InGame/CardLockSprite.h"
#include "InGame/DevilAvatarSprite.h"
#include "InGame/DevilIconSprite.h"
#include "InGame/InGameLayer.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/FadeTo.h"
#include "actions/MoveTo.h"
#include "actions/RemoveSelf.h"
#include "actions/RotateBy.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "base/Random.h"
#include "labels/LabelBMFont.h"
#include "labels/LabelTTF.h"
#include "scene/Layer.h"
#include "scene/LayerColor.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
PlayerMain* gameHero() { return GameManager::sharedManager()->getPlayer(); }
PlayerDevil* gameDevil() { return GameManager::sharedManager()->getDevil(); }

constexpr int kSpecialCardPosSecondPick = 1;
constexpr int kUpperSlotCount = 6;
// Above this a lock never runs out and shows no number.
constexpr int kLongestCountedLock = 98;
}  // namespace

// ---- hero skills

void InGameLayer::showDim()
{
    if (!_dimLayer) {
        _dimLayer = LayerColor::create(Color4B(0, 0, 0, 0));
        addChild(_dimLayer.get(), 5);
    }
    _dimLayer->stopAllActions();
    _dimLayer->runAction(FadeTo::create(0.2f, 150));
}

void InGameLayer::hideDim()
{
    if (!_dimLayer) return;
    _dimLayer->removeFromParentAndCleanup(true);
    _dimLayer = nullptr;
}

void InGameLayer::setSkillNukeAttack(Player* caster, Player* target, int damage)
{
    if (!target) {
        log("InGameLayer::setSkillNukeAttack: no target for the nuke");
        return;
    }
    isUsingSkill = true;
    showDim();
    RefPtr<Player> hit = target;
    RefPtr<Player> from = caster;
    runAction(Sequence::create(
        DelayTime::create(kNukeFlightDelay), CallFunc::create([this, from, hit] {
            Sprite* fireball = Sprite::create();
            Node* start = getAvatarSprite(from.get());
            Node* end = getAvatarSprite(hit.get());
            fireball->setPosition(start ? start->getPosition() : getEffectPosition(false));
            addChild(fireball, 6);
            fireball->runAction(Sequence::create(
                MoveTo::create(kNukeFlightSeconds, end ? end->getPosition() : getEffectPosition(true)),
                RemoveSelf::create(true)));
        }),
        DelayTime::create(kNukeFlightSeconds), CallFunc::create([this, hit, damage] {
            hit->subtractHP(damage);
            hideDim();
            finishSkill();
        })));
}

void InGameLayer::setSkillBingo()
{
    CardObject* card = DeckManager::sharedManager()->getMiddleCardFromMiddleBoard();
    if (!card) {
        log("InGameLayer::setSkillBingo: no card in the middle of the board");
        return;
    }
    isUsingSkill = true;
    RefPtr<CardObject> middle = card;
    if (CardSprite* sprite = card->getSprite()) {
        sprite->runAction(ScaleTo::create(kBingoSpinSeconds, 1.3f));
        sprite->runAction(Sequence::create(DelayTime::create(0.2f), RotateBy::create(0.2f, 90), RotateBy::create(0.2f, 90),
                                           RotateBy::create(0.15f, 90), RotateBy::create(0.15f, 90),
                                           RotateBy::create(0.1f, 90), RotateBy::create(0.1f, 90),
                                           RotateBy::create(0.1f, 90), RotateBy::create(0.1f, 90)));
    }
    runAction(Sequence::create(
        DelayTime::create(kBingoSpinSeconds), CallFunc::create([middle] {
            DeckManager::sharedManager()->transformCard(middle.get(), CardType_Joker, CardNum_None, CardSuit_None, true);
        }),
        DelayTime::create(0.2f), CallFunc::create([middle] {
            if (CardSprite* sprite = middle->getSprite()) sprite->runAction(ScaleTo::create(0.2f, 1.0f));
        }),
        DelayTime::create(0.2f), CallFunc::create([this] { finishSkill(); })));
}

// ---- devil skills

void InGameLayer::runDevilSkill(DevilSkill* skill)
{
    if (!skill) {
        log("InGameLayer::runDevilSkill: no devil skill to cast");
        return;
    }
    float hold = kDevilSkillBannerSeconds;
    if (skill->getDevilSkillType() == DevilSkillType_SpecialCard) hold += kSpecialCardBannerExtra;
    showDevilSkillBanner(skill->getDisplayName(), hold);
    SoundManager::sharedManager()->playsfx(SE_DevilCastSkill);
    skill->runDevilSkill();
}

void InGameLayer::showDevilSkillBanner(const char* name, float hold)
{
    // One banner at a time: a new cast takes it over from the last one.
    if (_bannerEffect) {
        // The old record lets go of the banner, so a fade still pending on it cannot stop the new one.
        _bannerEffect->setEffectNode(1, nullptr);
        effectArry->removeObject(_bannerEffect.get());
    }
    if (!_banner) _banner = LabelTTF::create("", "Arial", 18);
    if (!_banner) return;
    if (!_banner->getParent()) addChild(_banner.get(), 7);
    _banner->stopAllActions();
    // Laying text out is costly and the same skills come back often.
    if (_banner->getString() != name) _banner->setString(name);
    _banner->setOpacity(255);
    _banner->setPosition(getEffectPosition(true));
    _banner->runAction(Sequence::create(DelayTime::create(hold), FadeOut::create(0.2f)));
    _bannerEffect = Effect::effect();
    _bannerEffect->effectType = EffectType_DevilMessage;
    _bannerEffect->setEffectNode(1, _banner.get());
    addEffect(_bannerEffect.get());
}

void InGameLayer::setDevilSkillAttack(int damage)
{
    gameDevil()->setSpecialATK(damage);
    runLater(kDevilSkillAttackDelay, [] { gameHero()->subtractHP(gameDevil()->getSpecialATK()); });
}

void InGameLayer::setDevilSkillHealing(int amount)
{
    runLater(kDevilSkillHealingDelay, [this, amount] { addHealEffect(gameDevil(), amount); });
}

void InGameLayer::lockSlot(int slot, int turns)
{
    // Only the two upper rows count their locks down; a lock elsewhere would never open.
    if (slot < 0 || slot >= kUpperSlotCount) {
        log("InGameLayer::setDevilSkillSlotLock: no upper-board slot %d", slot);
        return;
    }
    auto* lock = cardLockLayer ? dynamic_cast<CardLockSprite*>(cardLockLayer->getChildByTag(slot)) : nullptr;
    if (lock) {
        lock->setVisible(true);
        lock->runAnimations("Lock", 1.0f);
    }
    DeckManager::sharedManager()->setCardLocked(slot, turns);
    if (!lock || !lock->roundsLabel) return;
    // A lock for good (negative) or past 98 turns shows no number.
    const bool counted = turns >= 0 && turns <= kLongestCountedLock;
    lock->roundsLabel->setVisible(counted);
    if (counted) lock->roundsLabel->setString(std::to_string(turns));
}

void InGameLayer::setDevilSkillSlotLock(ParamObject bag)
{
    const int pattern = static_cast<int>(bag._values[1]);
    const int turns = static_cast<int>(bag._values[2]);
    int slot = static_cast<int>(bag._values[3]);
    if (pattern <= 0) return;
    if (pattern == 1) {
        if (slot < 0) {
            const int column = static_cast<int>(engine::arc4random() % 3);
            const int row = static_cast<int>(engine::arc4random() % 2);
            slot = column + 3 * row;
        }
        lockSlot(slot, turns);
        return;
    }
    lockSlot(static_cast<int>(engine::arc4random() % 3), turns);
    lockSlot(3 + static_cast<int>(engine::arc4random() % 3), turns);
}

void InGameLayer::setDevilSkillEscape() { gameDevil()->setEscape(true); }

void InGameLayer::setDevilSkillSpecialCard(Array* bags, int position)
{
    if (!bags || bags->count() == 0) return;
    DeckManager* deck = DeckManager::sharedManager();
    for (Ref* object : *bags) {
        auto* bag = dynamic_cast<ParamObject*>(object);
        if (!bag) continue;
        const auto type = static_cast<SpecialCardType>(static_cast<int>(bag->_values[0]));
        const int count = static_cast<int>(bag->_values[1]);
        const int value = static_cast<int>(bag->_values[2]);
        if (type < SpecialCardType_Blank || type > SpecialCardType_Trap) {
            log("InGameLayer::setDevilSkillSpecialCard: no special card of type %d", static_cast<int>(type));
            continue;
        }
        Array* picked = deck->getRandomCardArryFromPlayerDeck(count, ParamObject::create());
        if (position == kSpecialCardPosSecondPick) picked = deck->getRandomCardArryFromPlayerDeck(count, ParamObject::create());
        RefPtr<Array> cards = picked;
        for (Ref* pickedObject : *cards) {
            auto* card = static_cast<CardObject*>(pickedObject);
            card->isSpecialPending = true;
            CardSprite* sprite = card->getSprite();
            if (sprite && sprite->flashSprite) {
                sprite->flashSprite->setVisible(true);
                sprite->flashSprite->setOpacity(0);
                sprite->flashSprite->runAction(Sequence::create(FadeIn::create(0.2f), FadeOut::create(0.2f)));
            }
        }
        runLater(kSpecialCardChangeDelay, [cards, type, value] {
            for (Ref* pickedObject : *cards)
                DeckManager::sharedManager()->transformSpecialCard(static_cast<CardObject*>(pickedObject), type, value);
        });
    }
}

void InGameLayer::setDevilSkillImprison(ParamObject bag)
{
    const int turns = static_cast<int>(bag._values[2]);
    Item* leader = gameHero()->getItem(0);
    if (!leader) {
        log("InGameLayer::setDevilSkillImprison: no leader card to imprison");
        return;
    }
    leader->itemImprisonedTurns = turns;
    if (DevilIconSprite* icon = getDevilIconSprite(0)) icon->setJailEffect(turns);
}

void InGameLayer::setDevilSkillRage(int value)
{
    runLater(kRageGlowDelay, [this] { addRageEffect(); });
    setDevilSkillAttack(value);
    PlayerDevil* devil = gameDevil();
    if (devil->getDebuffByType(DebuffType_Freeze) && devilAvatarSprite)
        devilAvatarSprite->runAnimations(devil->getDevilAnimName(DevilAnimType_Idle).c_str(), 0);
    devil->removeAllDebuff();
    hideAllStateNode();
}

void InGameLayer::runSkillAction(Ref*) { log("InGameLayer::runSkillAction()"); }

void InGameLayer::removeUseSkillLayer(Ref*) { log("InGameLayer::removeUseSkillLayer()"); }

void InGameLayer::loadUseHeroSkillLayer(Ref*) { log("InGameLayer::loadUseHeroSkillLayer()"); }

void InGameLayer::loadUseDevilCardLayer(Item*) {}
