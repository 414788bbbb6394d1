// The CastCardSkill step: the intro of the devil cards placed in the bottom
// row, their attack skills' energy balls, heals, strikes, debuffs and card
// transforms, and the frame animations the battle effects share.
#include <cstdio>

#include "Battle/Debuff.h"
#include "Battle/Effect.h"
#include "Battle/PlayerDevil.h"
#include "Battle/PlayerMain.h"
#include "Battle/Skill.h"
#include "Battle/SkillManager.h"
#include "Core/DevilShowLayerLoader.h"
#include "Core/GameAssert.h"
#include "Core/GameManager.h"
#include "Core/GameLayerFlowController.h"
#include "Core/SoundManager.h"
#include "Deck/CardObject.h"
#include "Deck/CardSprite.h"
#include "Deck/DeckManager.h"
#include "InGame/DevilAvatarSprite.h"
#include "InGame/DevilShowLayer.h"
#include "InGame/InGameLayer.h"
#include "InGame/PackedList.h"
#include "InGame/spriteRe.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/EaseIn.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/MoveTo.h"
#include "actions/RemoveSelf.h"
#include "actions/RepeatForever.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "effects/ParticleSystem.h"
#include "sprites/Animate.h"
#include "sprites/Animation.h"

using namespace engine;

namespace {
// castOneSkill copies the skill's group onto the card, and addCastSkillValueToDevil branches on
// it. The group decides what each number in the card's parameters means.
constexpr int kSkillGroupNuke = 2;
constexpr int kSkillGroupActiveBuff = 4;
constexpr float kBallEmission = 0.5f;

// A sprite's tag is what selects its animation in runFrameAnimation; a sprite with another tag is
// not animated.
enum FrameAnimationTag { FrameAnimation_Healing = 9, FrameAnimation_Explosion = 10, FrameAnimation_Rage = 11 };

PlayerMain* gameHero() { return GameManager::sharedManager()->getPlayer(); }
PlayerDevil* gameDevil() { return GameManager::sharedManager()->getDevil(); }

// The default also serves CardSuit_None, which a card transform without a new suit passes in.
const char* particleOfSuit(int suit)
{
    switch (suit) {
    case CardSuit_Club: return "woodatk.plist";
    case CardSuit_Diamond: return "thunderatk.plist";
    case CardSuit_Heart: return "fireatk.plist";
    case CardSuit_Spade: return "wateratk.plist";
    default: return "magicatk.plist";
    }
}

// A particle system emitting for half a second at the point.
ParticleSystem* ballAt(const char* file, const Vec2& point)
{
    // Null when the file gives no particle system, so each caller needs its own way on without a
    // ball. The ball has no parent yet; the caller adds it to the layer.
    ParticleSystem* ball = ParticleSystem::create(file);
    if (!ball) return nullptr;
    ball->setDuration(kBallEmission);
    ball->setPosition(point);
    return ball;
}

// A missing card or sprite gives (0, 0) instead of failing.
Vec2 spritePosition(CardObject* card) { return card && card->getSprite() ? card->getSprite()->getPosition() : Vec2(); }

// The format takes one whole number, counted from 1 up to and including frames.
struct FrameAnimationKind {
    const char* format;
    int frames;
    float delay;  // 0: the sprite's own delay
    bool forever;
};

// Writes kind only when it returns true; after false its content must not be used.
bool frameAnimationOf(int tag, FrameAnimationKind& kind)
{
    switch (tag) {
    case FrameAnimation_Healing: kind = {"battle_effect_inGameHealing_%i.png", 9, 0.1f, false}; return true;
    case FrameAnimation_Explosion: kind = {"battle_effect_inGameExplode_%i.png", 6, 0.15f, false}; return true;
    case FrameAnimation_Rage: kind = {"battle_effect_inGameRage_%i.png", 8, 0, true}; return true;
    default: return false;
    }
}
}  // namespace

// Skills are cast only outside the devil's turn. With a devil card in the bottom row the intro
// comes first; otherwise checkDevilCardForSkill runs at once, and it is that method which sets the
// next state.
void InGameLayer::castCardSkill()
{
    if (GameManager::sharedManager()->isDevilActive()) {
        setNextState(GameLoopState_CheckPokerHand, 0.01f);
        return;
    }
    DeckManager* deck = DeckManager::sharedManager();
    if (deck->isBotRowContainDevilCard())
        addDevilShowLayer(deck->getBottomRowArrayFromCardBoard());
    else
        checkDevilCardForSkill();
}

void InGameLayer::addDevilShowLayer(Array* cards)
{
    auto* intro = dynamic_cast<DevilShowLayer*>(GameLayerFlowController::loadCCBILayerWithDefaultLoader(
        "DevilShowLayer.ccbi", "DevilShowLayer", DevilShowLayerLoader::loader(), nullptr, false));
    if (!intro) {
        // Without the intro nothing would hand the turn on: the skills go at once.
        log("InGameLayer::addDevilShowLayer: \"DevilShowLayer.ccbi\" could not be read");
        checkDevilCardForSkill();
        return;
    }
    devilShowLayer = intro;
    addChild(intro, 5);
    // Numbers the devil cards without gaps: devil cards at places 0 and 2 of the row fill intro
    // sprites 0 and 1, and devilCount becomes 2.
    int shown = 0;
    for (Ref* object : cards ? *cards : *Array::create()) {
        auto* card = dynamic_cast<CardObject*>(object);
        if (card && card->isDevilCard()) intro->setDevilSprite(shown++, card->devilID);
    }
    // Set before the animation starts, so the intro knows its number of devils from the first
    // frame on.
    intro->devilCount = shown;
    intro->runAnimations("Devil1", 0);
}

// The completion listener is cut before the layer goes, so the end of an animation cannot call
// back into a removed intro. The pointer is cleared last, which makes a second call do nothing.
void InGameLayer::removeDevilShowLayer()
{
    if (!devilShowLayer) return;
    if (AnimationManager* manager = devilShowLayer->getAnimationManager()) manager->setCompletionListener(nullptr);
    devilShowLayer->setAnimationManager(nullptr);
    devilShowLayer->removeFromParentAndCleanup(true);
    devilShowLayer = nullptr;
}

void InGameLayer::checkDevilCardForSkill()
{
    // Queued as an action instead of called directly, so the intro still exists while the skills
    // below are being set up.
    if (devilShowLayer) runAction(CallFunc::create([this] { removeDevilShowLayer(); }));
    DeckManager* deck = DeckManager::sharedManager();
    Array* row = deck->getBottomRowArrayFromCardBoard();
    // The evaluation sorts its list: the row keeps its order on a copy.
    Array* sorted = Array::create();
    if (row) sorted->addObjectsFromArray(row);
    // One hand is worked out for the whole row and passed to each skill in it.
    const PokerHand hand = deck->checkPokerHandForCardLineArray(sorted);
    // Counts only devil cards that have a skill. If the first and third cards have one, they start
    // at 0 s and 0.2 s, with no gap for the card between them.
    int order = 0;
    if (row) {
        for (Ref* object : *row) {
            auto* card = dynamic_cast<CardObject*>(object);
            if (!card || !card->isDevilCard()) continue;
            Skill* skill = SkillManager::getSkill(SkillType_DevilCardAttackSkill, card->skillID);
            if (!skill) continue;
            castOneSkill(card, skill, row, hand, order++);
        }
    }
    // The loop takes the check only once every card and effect is idle.
    setNextState(GameLoopState_CheckPokerHand, 0.01f);
}

// One devil card's cast, 0.2 s after the one before it: the hero's ball
// first, then the devil's, then the cards'.
void InGameLayer::castOneSkill(CardObject* card, Skill* skill, Array* row, int hand, int order)
{
    // Group and parameters are stored on the card because the effects read them only when the
    // balls arrive. They are worked out here for the state before any of this card's effects
    // lands.
    card->skillGroup = skill->getSkillGroup();
    card->setSkillParamObjectToPlayer(skill->getAttackSkillCastValueToPlayer(row, card, hand));
    card->setSkillParamObjectToDevil(skill->getAttackSkillCastValueToDevil(row, card, hand));
    ParamObject* toPlayer = card->getSkillParamObjectToPlayer();
    ParamObject* toDevil = card->getSkillParamObjectToDevil();
    // The first flag of each parameter object tells whether the skill acts on that side at all.
    const bool onHero = toPlayer && toPlayer->_flags[0];
    const bool onDevil = toDevil && toDevil->_flags[0];
    CardSprite* sprite = card->getSprite();
    if (!sprite) return;
    // Keeps the card alive until its delayed callbacks have run.
    RefPtr<CardObject> caster = card;
    // The second caster has order 1: it starts at 0.2 s, is fully grown and sends its balls at 0.7
    // s, and is back to size at 1.2 s.
    const float wait = order * 0.2f;
    if (onHero || onDevil) {
        sprite->runAction(Sequence::create(
            DelayTime::create(wait), CallFunc::create([] { SoundManager::sharedManager()->playsfx(SE_DevilCardSkill); }),
            ScaleTo::create(0.5f, 1.2f), CallFunc::create([this, caster, onHero, onDevil] {
                if (onHero) addCastSkillToPlayerEffect(caster.get());
                if (onDevil) addCastSkillToDevilEffect(caster.get());
            }),
            ScaleTo::create(0.5f, 1.0f)));
    }
    // Runs beside the sequence above with the same wait and the same scaling, so a skill that does
    // both releases everything at the same moment. The skill sound belongs to the first sequence
    // only.
    if (skill->isSkillCastingToCard()) {
        sprite->runAction(Sequence::create(DelayTime::create(wait), ScaleTo::create(0.5f, 1.2f),
                                           CallFunc::create([this, caster] { addCastSkillValueToCard(caster.get()); }),
                                           ScaleTo::create(0.5f, 1.0f)));
    }
}

// The heal is given when the ball arrives, 0.4 s after its launch. Without a ball it is given at
// once, so a missing particle file costs the show but not the value.
void InGameLayer::addCastSkillToPlayerEffect(CardObject* card)
{
    ParticleSystem* ball = ballAt("arcaneBall.plist", spritePosition(card));
    if (!ball) {
        addCastSkillValueToPlayer(card);
        return;
    }
    addChild(ball);
    const Vec2 target = getAvatarAbsorbPos(gameHero());
    RefPtr<CardObject> caster = card;
    ball->runAction(Sequence::create(EaseIn::create(MoveTo::create(0.4f, target), 2), CallFunc::create([this, caster, target] {
        addExplosionEffect(packed::list({caster.get(), packed::coordinateText(target.x), packed::coordinateText(target.y)}));
        addCastSkillValueToPlayer(caster.get());
    })));
    // Recording the ball as an effect makes the turn wait for it; otherwise the poker hand check
    // could start before the value has landed.
    Effect* effect = Effect::effect();
    effect->effectType = EffectType_SkillEnergyBall;
    effect->setEffectNode(4, ball);
    addEffect(effect);
}

void InGameLayer::addCastSkillToDevilEffect(Ref* object)
{
    auto* card = dynamic_cast<CardObject*>(object);
    GAME_ASSERT(card != nullptr, "Classes/InGame/InGameLayer");
    if (!card) return;
    // A suit's particle file that gives nothing falls back to the plain ball.
    ParticleSystem* ball = ballAt(particleOfSuit(card->cardSuit), spritePosition(card));
    if (!ball) ball = ballAt("arcaneBall.plist", spritePosition(card));
    const Vec2 target = getAvatarAbsorbPos(gameDevil());
    RefPtr<CardObject> caster = card;
    // Shared by both ways on: the ball's sequence calls it on arrival, and without any ball it
    // runs at once, so the values reach the devil either way.
    auto arrive = [this, caster, target] {
        addExplosionEffect(packed::list({caster.get(), packed::coordinateText(target.x), packed::coordinateText(target.y)}));
        addCastSkillValueToDevil(caster.get());
    };
    if (!ball) {
        arrive();
        return;
    }
    addChild(ball);
    // The flight takes 0.8 s and rests 0.1 s, so the devil is struck 0.9 s after launch, later
    // than the 0.4 s of a ball sent to the hero.
    ball->runAction(Sequence::create(MoveTo::create(0.8f, target), DelayTime::create(0.1f), RemoveSelf::create(true),
                                     CallFunc::create(arrive)));
    Effect* effect = Effect::effect();
    effect->effectType = EffectType_SkillEnergyBall;
    effect->setEffectNode(4, ball);
    addEffect(effect);
}

// Value 0 is the heal, cut to a whole number. The parameters are cleared afterwards, so a second
// call for the same cast heals nothing.
void InGameLayer::addCastSkillValueToPlayer(CardObject* card)
{
    ParamObject* bag = card ? card->getSkillParamObjectToPlayer() : nullptr;
    if (!bag) return;
    if (bag->_values[0] > 0) addHealEffect(gameHero(), static_cast<int>(bag->_values[0]));
    bag->resetParam();
}

// The meaning of the values depends on the group. Nuke: 0 is damage with the card's attribute, 1
// damage without one, flag 1 a critical hit, flag 2 ignoring defence. Active buff: 0 is the
// rounds, 1 the defence cut, 2 the attack cut, 3 the attribute the devil must have (0 fits any), 4
// the rounds of freezing, 5 plain damage. Other groups, or a devil of the wrong attribute, change
// nothing, but the parameters are still cleared.
void InGameLayer::addCastSkillValueToDevil(CardObject* card)
{
    ParamObject* bag = card ? card->getSkillParamObjectToDevil() : nullptr;
    if (!bag) return;
    PlayerDevil* devil = gameDevil();
    const Vec2 devilAt = devilAvatarSprite ? devilAvatarSprite->getPosition() : Vec2();
    const Vec2 wordAt = devilAt + Vec2(0, 100);
    const float* value = bag->_values;
    if (card->skillGroup == kSkillGroupNuke && (value[0] > 0 || value[1] > 0)) {
        const bool ignoreDefence = bag->_flags[2];
        if (value[0] > 0)
            addNukeDamageEffect(devil, static_cast<int>(value[0]), getDamagePos() + devilAt, card->getAttributeType(),
                                ignoreDefence, nullptr);
        if (value[1] > 0)
            addNukeDamageEffect(devil, static_cast<int>(value[1]), getDamagePos() + devilAt, AttributeType_None,
                                ignoreDefence, nullptr);
        // One word per cast, even when both kinds of damage were dealt.
        if (bag->_flags[1]) addPopUpWordEffectWithPNGBg("爆擊!!", "battle_effect_inGameCritical.png", wordAt);
    } else if (card->skillGroup == kSkillGroupActiveBuff &&
               (value[3] == 0 || static_cast<int>(value[3]) == devil->getAttributeType())) {
        // Collects refusals, so the word for an invalid skill pops up once however many debuffs
        // the devil turned down.
        bool invalid = false;
        const int rounds = static_cast<int>(value[0]);
        if (value[1] > 0) {
            // The status mark is set only for a debuff the devil accepted. Values {2, 30, 0, 0, 0,
            // 0} ask for a defence cut of 30 over 2 rounds, and with neither damage nor freezing
            // the devil shakes afterwards.
            if (devil->addDebuff(DebuffType_NerfDEF, rounds, static_cast<int>(value[1]))) setStatNode(DebuffType_NerfDEF, rounds);
            else invalid = true;
        }
        if (value[2] > 0) {
            if (devil->addDebuff(DebuffType_NerfATK, rounds, static_cast<int>(value[2]))) setStatNode(DebuffType_NerfATK, rounds);
            else invalid = true;
        }
        if (value[5] > 0)
            addNukeDamageEffect(devil, static_cast<int>(value[5]), getDamagePos() + devilAt, AttributeType_None, false,
                                nullptr);
        if (value[4] > 0) {
            // Freezing has a duration of its own and does not use the rounds of the two cuts.
            const int frozen = static_cast<int>(value[4]);
            if (devil->addDebuff(DebuffType_Freeze, frozen, -1)) {
                setStatNode(DebuffType_Freeze, frozen);
                // Only an accepted freeze stops the avatar's movement.
                AnimLayer::stopAllActionForAllChild(devilAvatarSprite.get());
            } else {
                invalid = true;
            }
        }
        // The shake stands in for a visible hit, so it is left out when damage or freezing was
        // asked for. A refused cut still shakes.
        if (value[5] <= 0 && value[4] <= 0) addDevilShakeEffect();
        if (invalid) addPopUpWordEffect("無效!", wordAt, "futura_md_bt_bold.fnt");
    }
    bag->resetParam();
}

// Parameter 0 picks the change: 0 makes each target a joker, 1 a normal card with a new suit, and
// another value restores the special card. The deck is changed at once; the highlight and the ball
// only show it.
void InGameLayer::addCastSkillValueToCard(CardObject* card)
{
    Skill* skill = card ? SkillManager::getSkill(SkillType_DevilCardAttackSkill, card->skillID) : nullptr;
    Array* targets = skill ? skill->getCardTransformArry(card) : nullptr;
    if (!targets || targets->count() == 0) return;
    const auto mode = static_cast<unsigned int>(skill->getFloatValueFromParamArry(0));
    const float suitParam = skill->getFloatValueFromParamArry(4);
    // The parameter is the suit value plus one, which leaves 0 free to mean no suit: 3 gives the
    // suit with value 2.
    const CardSuit newSuit = suitParam > 0 ? static_cast<CardSuit>(static_cast<int>(suitParam) - 1) : CardSuit_None;
    DeckManager* deck = DeckManager::sharedManager();
    for (Ref* object : *targets) {
        auto* target = dynamic_cast<CardObject*>(object);
        if (!target) continue;
        if (mode == 0) {
            deck->transformCard(target, CardType_Joker, CardNum_None, CardSuit_None, false);
        } else if (mode == 1) {
            // A target that has no number at present takes the one kept in preCardNum, so it does
            // not become a normal card without a number.
            const CardNum number = target->cardNum == CardNum_None ? target->preCardNum : target->cardNum;
            deck->transformCard(target, CardType_Normal, number, newSuit, false);
        } else {
            target->resetSpecialCard(false);
        }
        // The new face shows under the highlight.
        RefPtr<CardObject> changed = target;
        if (CardSprite* sprite = target->getSprite(); sprite && sprite->flashSprite) {
            // The face changes when the highlight is fully in, at 0.2 + 0.2 = 0.4 s. That equals
            // the ball's flight time, so changing one of the two means changing the other.
            sprite->flashSprite->runAction(Sequence::create(
                DelayTime::create(0.2f), FadeIn::create(0.2f), CallFunc::create([this, changed, mode] {
                    if (mode == 2) resetCardAnim(changed.get());
                    else transformCardFinalAnim(changed.get());
                }),
                FadeOut::create(0.2f)));
        }
        // Each target's flight is its own record, so the turn waits for every one.
        ParticleSystem* ball = ballAt(mode == 1 ? particleOfSuit(newSuit) : "magicatk.plist", spritePosition(card));
        // Without a ball just the flight and its explosion are dropped; the card is already
        // changed.
        if (!ball) continue;
        addChild(ball);
        const Vec2 to = spritePosition(target);
        ball->runAction(Sequence::create(EaseIn::create(MoveTo::create(0.4f, to), 2), CallFunc::create([this, changed, to] {
            addExplosionEffect(packed::list({changed.get(), packed::coordinateText(to.x), packed::coordinateText(to.y)}));
        })));
        Effect* effect = Effect::effect();
        effect->effectType = EffectType_SkillEnergyBall;
        effect->setEffectNode(4, ball);
        addEffect(effect);
    }
}

// Plays the frames chosen by the sprite's tag and puts the sprite on this layer if it has no
// parent yet. Healing lasts 9 × 0.1 = 0.9 s and the explosion 6 × 0.15 = 0.9 s.
void InGameLayer::runFrameAnimation(spriteRe* sprite)
{
    FrameAnimationKind kind;
    if (!sprite || !frameAnimationOf(sprite->getTag(), kind)) return;
    if (!sprite->getParent()) addChild(sprite);
    Animation* animation = Animation::create();
    for (int frame = 1; frame <= kind.frames; ++frame) {
        char name[64];
        std::snprintf(name, sizeof(name), kind.format, frame);
        log("%s", name);
        // A missing frame is reported and skipped; the others still play.
        GAME_ASSERT(animation->addSpriteFrameWithName(name), "Classes/InGame/InGameLayer");
    }
    // Rage has a delay of 0 in the table and so takes the speed set on its sprite.
    animation->setDelayPerUnit(kind.delay > 0 ? kind.delay : sprite->getDelayPerUnit());
    animation->setRestoreOriginalFrame(true);
    if (sprite->getTag() == FrameAnimation_Explosion) sprite->setScale(3.0f);
    Animate* animate = Animate::create(animation);
    // A repeating animation never ends by itself, so whoever started it has to remove the sprite.
    // The others take their sprite away after the last frame.
    if (kind.forever) sprite->runAction(RepeatForever::create(animate));
    else sprite->runAction(Sequence::create(animate, RemoveSelf::create(true)));
}
