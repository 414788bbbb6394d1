#include "InGame/InGameLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Battle/DevilSkill.h"
#include "Battle/Effect.h"
#include "Battle/Item.h"
#include "Battle/PlayerDevil.h"
#include "Battle/PlayerMain.h"
#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "Core/SoundManager.h"
#include "Deck/CardObject.h"
#include "Deck/CardSprite.h"
#include "Deck/DeckManager.h"
#include "UIBase/AnimSprite.h"
#include "scenefile/AnimationManager.h"
#include "textures/Image.h"
#include "textures/Texture2D.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/FadeTo.h"
#include "actions/MoveBy.h"
#include "actions/MoveTo.h"
#include "actions/RemoveSelf.h"
#include "actions/RepeatForever.h"
#include "actions/RotateBy.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "base/Random.h"
#include "labels/LabelTTF.h"
#include "scene/Director.h"
#include "scene/LayerColor.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
constexpr int kEffectTypeHeal = 6;
constexpr int kEffectTypeDevilBanner = 35;
constexpr float kFullBarPercent = 99.9999f;
constexpr int kBarGreen = 0;
constexpr int kBarYellow = 1;
constexpr int kBarRed = 2;
constexpr int kSpecialCardPosSecondPick = 1;
constexpr int kUpperSlotCount = 6;

std::string hpText(int current, int maximum)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%d/%d", current, maximum);
    return text;
}

const char* elementBadgeFor(AttributeType element)
{
    switch (element) {
    case AttributeType_Thunder: return "battle_devil_element_04.png";
    case AttributeType_Wood: return "battle_devil_element_03.png";
    case AttributeType_Fire: return "battle_devil_element_01.png";
    case AttributeType_Water: return "battle_devil_element_02.png";
    default: return "";
    }
}

// Resting: no action at all, or only the actions of an idle timeline.
bool isIdleOrResting(const Node* avatar)
{
    if (!avatar || avatar->getNumberOfRunningActions() == 0) return true;
    auto* sprite = dynamic_cast<const AnimSprite*>(avatar);
    const char* timeline = sprite ? sprite->getAnimationName() : nullptr;
    if (!timeline) return false;
    std::string name = timeline;
    if (name != "HeroIdle" && name != "HeroIdleWithEyeBlink") return false;
    engine::AnimationManager* manager = sprite->getAnimationManager();
    return manager && manager->getTimelineActionCount(avatar) == avatar->getNumberOfRunningActions();
}

PlayerMain* gameHero() { return GameManager::sharedManager()->getPlayer(); }
PlayerDevil* gameDevil() { return GameManager::sharedManager()->getDevil(); }
}  // namespace

InGameLayer* InGameLayer::create() { return createAutoreleased<InGameLayer>(); }

bool InGameLayer::init()
{
    if (!AnimLayer::initWithReader(nullptr)) return false;
    _effectArry = Array::create();
    const Size win = Director::getInstance()->getWinSize();
    _heroBar = makeBar(win.height * 0.1f);
    _devilBar = makeBar(win.height * 0.9f);
    return true;
}

InGameLayer::~InGameLayer() { GameLayerFlowController::forgetLayer(this); }

void InGameLayer::runLater(float seconds, const std::function<void()>& call)
{
    runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create(call)));
}

// ---- avatars and nodes

Vec2 InGameLayer::getEffectPosition(bool devilSide) const
{
    Node* avatar = devilSide ? _devilAvatar : _playerAvatar;
    if (avatar) return avatar->getPosition();
    const Size win = Director::getInstance()->getWinSize();
    return Vec2(win.width / 2, devilSide ? win.height * 0.75f : win.height * 0.25f);
}

void InGameLayer::addObjectChild(Node* node)
{
    if (node) addChild(node);
}

void InGameLayer::removeFromParentFunc(Node* node)
{
    if (!node) return;
    log("%d", static_cast<int>(node->retainCount()));
    RefPtr<Node> kept = node;
    node->removeFromParentAndCleanup(true);
    log("%d", static_cast<int>(node->retainCount()) - 1);
}

Node* InGameLayer::getAvatarSprite(Player* player) const
{
    if (player && player == gameHero()) return _playerAvatar;
    if (player && player == gameDevil()) return _devilAvatar;
    return nullptr;
}

void InGameLayer::setAvatars(Node* player, Node* devil)
{
    _playerAvatar = player;
    _devilAvatar = devil;
}

Sprite* InGameLayer::changeSpriteColorWithLight(Sprite* sprite, const Color3B& color, bool light)
{
    Texture2D* texture = sprite ? sprite->getTexture() : nullptr;
    Image* source = texture ? texture->getImage() : nullptr;
    if (!source || texture->getContentSize().width <= 0 || sprite->isTextureRectRotated()) {
        engine::log("InGameLayer::changeSpriteColorWithLight: no upright picture to copy");
        return nullptr;
    }
    // The sprite's rectangle is in points; the picture is in pixels.
    const float scale = static_cast<float>(source->getWidth()) / texture->getContentSize().width;
    const Rect& rect = sprite->getTextureRect();
    const int left = static_cast<int>(std::lround(rect.origin.x * scale));
    const int top = static_cast<int>(std::lround(rect.origin.y * scale));
    const int width = std::min(static_cast<int>(std::lround(rect.size.width * scale)), source->getWidth() - left);
    const int height = std::min(static_cast<int>(std::lround(rect.size.height * scale)), source->getHeight() - top);
    if (left < 0 || top < 0 || width <= 0 || height <= 0) {
        engine::log("InGameLayer::changeSpriteColorWithLight: the sprite's rectangle lies outside its picture");
        return nullptr;
    }
    const uint8_t tint[3] = {color.r, color.g, color.b};
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const uint8_t* from = source->getData().data() + (static_cast<size_t>(top + y) * source->getWidth() + left) * 4;
        uint8_t* to = pixels.data() + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, from += 4, to += 4) {
            for (int c = 0; c < 3; ++c) to[c] = light ? static_cast<uint8_t>(std::min(255, from[c] + tint[c])) : tint[c];
            to[3] = from[3];
        }
    }
    Image* copy = Image::create();
    if (!copy->initWithRawData(pixels.data(), width, height)) {
        engine::log("InGameLayer::changeSpriteColorWithLight: the tinted picture could not be made");
        return nullptr;
    }
    return Sprite::createWithTexture(Texture2D::createWithImage(copy));
}

bool InGameLayer::isAllAnimationEnd() const
{
    if (getNumberOfRunningActions() != 0 || !isEffectArryNoEffect()) return false;
    if (!isIdleOrResting(_playerAvatar)) return false;
    return !_dimLayer || _dimLayer->getNumberOfRunningActions() == 0;
}

// ---- HP bars and status icons

InGameLayer::HPBar InGameLayer::makeBar(float y)
{
    HPBar bar;
    bar.label = "0/0";
    for (int colour = kBarGreen; colour <= kBarRed; ++colour) {
        Sprite* strip = Sprite::create();
        strip->setAnchorPoint(Vec2(0, 0.5f));
        strip->setPosition(Vec2(10, y - 12));
        strip->setOpacity(colour == kBarGreen ? 255 : 0);
        addChild(strip);
        bar.bars[colour] = strip;
    }
    return bar;
}

InGameLayer::HPBar* InGameLayer::barOf(Player* player)
{
    if (!player) return nullptr;
    if (player == gameHero()) return &_heroBar;
    if (player == gameDevil()) return &_devilBar;
    return nullptr;
}

const InGameLayer::HPBar* InGameLayer::barOf(Player* player) const
{
    return const_cast<InGameLayer*>(this)->barOf(player);
}

void InGameLayer::refreshHPLabel(Player* player, HPBar& bar)
{
    int shown = player->getCurHP();
    // A treasure devil is never shown beaten: it runs away instead.
    auto* devil = dynamic_cast<PlayerDevil*>(player);
    if (devil && devil->isTreasureAlpaca() && shown <= 0) shown = 1;
    bar.label = hpText(shown, player->getMaxHP());
}

void InGameLayer::showBarColour(HPBar& bar, int colour)
{
    for (Node* strip : bar.bars) strip->setScaleX(bar.percent / 100.0f);
    // The bars' fades restart only when another bar comes into use.
    if (colour == bar.colour && !bar.restored) return;
    bar.restored = false;
    for (int other = kBarGreen; other <= kBarRed; ++other) {
        Node* strip = bar.bars[other];
        strip->stopAllActions();
        if (other != colour) {
            strip->runAction(FadeTo::create(0.2f, 0));
            continue;
        }
        if (colour == kBarRed) {
            // The red bar pulses from faint to full and back.
            strip->setOpacity(100);
            strip->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0.5f, 255), FadeTo::create(0.5f, 100))));
        } else {
            strip->setOpacity(255);
        }
    }
    bar.colour = colour;
}

void InGameLayer::setHPBar(Player* player, float fraction)
{
    HPBar* bar = barOf(player);
    if (!bar) return;
    refreshHPLabel(player, *bar);
    if (fraction < 0) fraction = 0;
    if (fraction > 1) fraction = 1;
    auto* devil = dynamic_cast<PlayerDevil*>(player);
    if (devil && devil->isTreasureAlpaca() && player->getCurHP() <= 0 && player->getMaxHP() > 0)
        fraction = 1.0f / static_cast<float>(player->getMaxHP());
    float percent = fraction * 100.0f;
    if (percent > kFullBarPercent) percent = kFullBarPercent;
    bar->percent = percent;
    const int colour = fraction > 0.5f ? kBarGreen : fraction > 0.2f ? kBarYellow : kBarRed;
    showBarColour(*bar, colour);
}

void InGameLayer::restoreFullHPBar(Player* player)
{
    HPBar* bar = barOf(player);
    if (!bar) return;
    refreshHPLabel(player, *bar);
    bar->percent = kFullBarPercent;
    bar->colour = kBarGreen;
    bar->restored = true;  // the fill's scaling runs until the next change
    for (int colour = kBarGreen; colour <= kBarRed; ++colour) {
        Node* strip = bar->bars[colour];
        strip->stopAllActions();
        strip->setOpacity(colour == kBarGreen ? 255 : 0);
        strip->runAction(ScaleTo::create(1.0f, kFullBarPercent / 100.0f, 1.0f));
    }
    if (bar == &_devilBar) _devilElementBadge = elementBadgeFor(player->getAttributeType());
}

std::string InGameLayer::getHPLabel(Player* player) const
{
    const HPBar* bar = barOf(player);
    return bar ? bar->label : "";
}

float InGameLayer::getHPBarPercent(Player* player) const
{
    const HPBar* bar = barOf(player);
    return bar ? bar->percent : -1.0f;
}

int InGameLayer::getHPBarColour(Player* player) const
{
    const HPBar* bar = barOf(player);
    return bar ? bar->colour : -1;
}

void InGameLayer::setStateNode(int slot, Node* icon)
{
    if (slot < 0 || slot >= STATE_SLOT_COUNT) return;
    _stateNodes[slot] = icon;
}

Node* InGameLayer::getStateNode(int slot) const
{
    return slot >= 0 && slot < STATE_SLOT_COUNT ? _stateNodes[slot].get() : nullptr;
}

void InGameLayer::hideAllStateNode()
{
    for (RefPtr<Node>& icon : _stateNodes) {
        if (icon) icon->setVisible(false);
        icon = nullptr;
    }
}

// ---- the effect list

void InGameLayer::addEffect(Effect* effect)
{
    if (effect) _effectArry->addObject(effect);
}

Effect* InGameLayer::getEffect(int effectType) const
{
    for (Ref* object : *_effectArry) {
        auto* effect = static_cast<Effect*>(object);
        if (effect->effectType == effectType) return effect;
    }
    return nullptr;
}

void InGameLayer::update()
{
    // A copy: cleaning an effect may run callbacks that add new ones.
    RefPtr<Array> effects = Array::create();
    effects->addObjectsFromArray(_effectArry.get());
    PlayerDevil* devil = gameDevil();
    for (Ref* object : *effects) {
        auto* effect = static_cast<Effect*>(object);
        if (effect->isRemoveable()) {
            effect->cleanEffect();
            _effectArry->removeObject(effect);
            continue;
        }
        if (!effect->isUpdate && effect->linkedDebuff == 0) continue;
        effect->update();
        if (effect->linkedDebuff != 0 && (!devil || !devil->getDebuffByType(static_cast<DebuffType>(effect->linkedDebuff)))) {
            effect->linkedDebuff = 0;
            fadeOutAndRelease(effect);
        }
    }
}

bool InGameLayer::isEffectArryNoEffect() const
{
    for (Ref* object : *_effectArry) {
        auto* effect = static_cast<Effect*>(object);
        if (!effect->isHold && effect->linkedDebuff == 0) return false;
    }
    return true;
}

void InGameLayer::fadeOutAndRelease(Effect* effect)
{
    for (int slot : {1, 2})
        if (Node* node = effect->getEffectNode(slot)) node->runAction(FadeOut::create(kEffectFadeSeconds));
    RefPtr<Effect> kept = effect;
    runLater(kEffectFadeSeconds, [kept] {
        kept->stopAllActions();
        kept->isHold = false;
    });
}

void InGameLayer::removeEffect(int effectType)
{
    if (Effect* effect = getEffect(effectType)) fadeOutAndRelease(effect);
}

void InGameLayer::removeRageEffect()
{
    if (_rageEffect) _rageEffect->removeFromParentAndCleanup(true);
    if (_rageOverlay) _rageOverlay->removeFromParentAndCleanup(true);
    _rageEffect = nullptr;
    _rageOverlay = nullptr;
}

void InGameLayer::addHealEffect(Player* player, int amount)
{
    if (!player) {
        log("InGameLayer::addHealEffect: no combatant to heal");
        return;
    }
    player->addHP(amount);
    char text[24];
    std::snprintf(text, sizeof(text), "+%d", amount);
    LabelTTF* label = LabelTTF::create(text, "Arial", 20);
    if (!label) return;
    Node* avatar = getAvatarSprite(player);
    label->setPosition(avatar ? avatar->getPosition() : getEffectPosition(player->isDevil()));
    addChild(label);
    label->runAction(Sequence::create(MoveBy::create(0.6f, Vec2(0, 30)), FadeOut::create(0.4f)));
    Effect* effect = Effect::effect();
    effect->effectType = kEffectTypeHeal;
    effect->setEffectNode(1, label);
    addEffect(effect);
    SoundManager::sharedManager()->playsfx(SE_Healing);
}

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
    _skillInProgress = true;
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
            _skillInProgress = false;
        })));
}

void InGameLayer::setSkillBingo()
{
    CardObject* card = DeckManager::sharedManager()->getMiddleCardFromMiddleBoard();
    if (!card) {
        log("InGameLayer::setSkillBingo: no card in the middle of the board");
        return;
    }
    _skillInProgress = true;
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
        DelayTime::create(0.2f), CallFunc::create([this] { _skillInProgress = false; })));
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
        _effectArry->removeObject(_bannerEffect.get());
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
    _bannerEffect->effectType = kEffectTypeDevilBanner;
    _bannerEffect->setEffectNode(1, _banner.get());
    addEffect(_bannerEffect.get());
}

void InGameLayer::setDevilSkillAttack(int damage)
{
    PlayerDevil* devil = gameDevil();
    devil->setSpecialATK(damage);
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
    DeckManager::sharedManager()->setCardLocked(slot, turns);
    // A lock for good (negative) or past 98 turns shows no number.
    _lockLabels[slot] = turns >= 0 && turns <= 98 ? std::to_string(turns) : "";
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

void InGameLayer::updateCardLock()
{
    DeckManager* deck = DeckManager::sharedManager();
    deck->updateCardLock();
    for (int slot = 0; slot < kUpperSlotCount; ++slot) {
        const int turns = deck->getCardLockCount(slot);
        _lockLabels[slot] = turns > 0 && turns <= 98 ? std::to_string(turns) : "";
    }
    if (deck->isAllCardUnlocked()) gameDevil()->resetDevilDisable(DevilSkillType_SlotLock);
}

std::string InGameLayer::getLockLabel(int slot) const
{
    return slot >= 0 && slot < kUpperSlotCount ? _lockLabels[slot] : "";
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
    _leaderJailLabel = std::to_string(turns);
}

void InGameLayer::setDevilSkillRage(int value)
{
    runLater(kRageGlowDelay, [this] {
        removeRageEffect();
        _rageEffect = Sprite::create();
        _rageEffect->setPosition(getEffectPosition(true));
        addChild(_rageEffect.get());
        _rageOverlay = Sprite::create();
        addChild(_rageOverlay.get());
    });
    setDevilSkillAttack(value);
    PlayerDevil* devil = gameDevil();
    if (devil->getDebuffByType(DebuffType_Freeze)) {
        if (auto* avatar = dynamic_cast<AnimSprite*>(_devilAvatar))
            avatar->runAnimations(devil->getDevilAnimName(DevilAnimType_Idle).c_str(), 0);
    }
    devil->removeAllDebuff();
    hideAllStateNode();
}
