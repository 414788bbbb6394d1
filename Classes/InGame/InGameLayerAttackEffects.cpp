// The battle's attack effects: a scoring check line charging its slots, the
// devil's attack flash, the discard puff of a card leaving the board and the
// hero's fireball with its explosion.
#include "Battle/Effect.h"
#include "Battle/Player.h"
#include "Core/GameManager.h"
#include "Core/SoundManager.h"
#include "Deck/DeckManager.h"
#include "InGame/InGameLayer.h"
#include "InGame/PackedList.h"
#include "UIBase/AnimSprite.h"
#include "actions/CallFunc.h"
#include "actions/EaseIn.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/MoveTo.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "effects/ParticleSystem.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
// The slot tags (y × 3 + x + 1) of each check line, in the order they charge.
constexpr int kLineSlots[6][3] = {{7, 8, 9}, {1, 4, 7}, {2, 5, 8}, {3, 6, 9}, {7, 5, 3}, {1, 5, 9}};
// The first combo sound is the value after this one.
constexpr int kComboSoundBase = SE_MakeCombo1 - 1;
constexpr float kFireballFlight = 0.4f;
// Emission outlasts the flight by 0.1 s, so the fireball is still burning when it reaches its
// target.
constexpr float kFireballEmission = 0.5f;
}  // namespace

// The range check also guards the index into kLineSlots, so the CheckLine values must stay in step
// with the rows of that table. A slot that is missing or is not an AnimSprite is skipped and the
// others still charge.
void InGameLayer::setBattleBoardEffect(int line)
{
    if (line < CheckLine_BottomRow || line > CheckLine_FallingDiagonal) return;
    GameManager* game = GameManager::sharedManager();
    // For row 0 the tags are 7, 8 and 9: tag 7 is y 2, x 0, since 2 × 3 + 0 + 1 = 7.
    for (int tag : kLineSlots[line]) {
        auto* slot = dynamic_cast<AnimSprite*>(getCardSlotSprite(tag));
        if (!slot) continue;
        // The child with tag 0 shows in the hero's turn and is hidden in the devil's. When neither
        // side is active it keeps its state; the charge animation runs in each case.
        if (Node* charge = slot->getChildByTag(0)) {
            if (game->isPlayerActive()) charge->setVisible(true);
            else if (game->isDevilActive()) charge->setVisible(false);
        }
        slot->runAnimations("Charge", 0);
    }
    // A combo count of 1 gives SE_MakeCombo1. A count of 0 falls just below the range and one past
    // the last combo sound falls above it; both stay silent.
    const int sound = kComboSoundBase + game->_comboCount;
    if (sound >= SE_MakeCombo1 && sound <= SE_MakeCombo6) SoundManager::sharedManager()->playsfx(static_cast<SFX>(sound));
    setMagicCircleGreatlyShineEffect();
}

// Item 0 is the player who is struck, and the flash is put on that player's avatar. The index the
// callers pack as item 1 is not read here. Avatar and picture are checked before the record is
// made, so a failure leaves no effect behind.
void InGameLayer::addDevilAttackEffect(Array* list)
{
    if (!packed::hasItems(list, 1, "InGameLayer::addDevilAttackEffect")) return;
    Node* avatar = getAvatarSprite(packed::objectAt<Player>(list, 0));
    Sprite* flash = Sprite::createWithSpriteFrameName("battle_effect_inGameDevilAttackEffect00.png");
    if (!avatar || !flash) return;
    Effect* effect = Effect::effect();
    effect->effectType = EffectType_DevilAttack;
    flash->setOpacity(0);
    // Mirrors the picture left to right.
    flash->setScaleX(-1);
    flash->setPosition(avatar->getPosition());
    addChild(flash, 3);
    flash->runAction(Sequence::create(FadeIn::create(0.1f), FadeOut::create(0.5f)));
    effect->setEffectNode(1, flash);
    addEffect(effect);
}

void InGameLayer::setDiscardEffect(Node* card, void*)
{
    if (!card) return;
    Node* puff = AnimSprite::animSprite("DiscardEffect.ccbi", nullptr);
    if (!puff) {
        log("InGameLayer::setDiscardEffect: \"DiscardEffect.ccbi\" could not be read");
        return;
    }
    Effect* effect = Effect::effect();
    effect->effectType = EffectType_Discard;
    // The position is copied once, so the card must still be in its place when this is called;
    // moving or removing it later does not affect the puff.
    puff->setPosition(card->getPosition());
    addChild(puff, 3);
    effect->setEffectNode(5, puff);
    addEffect(effect);
}

// Item 0 is the object handed on to the explosion, items 1 and 2 are the start, items 3 and 4 the
// end. The explosion hangs on the end of the flight, so it comes 0.4 s after the launch and only
// when the particle system could be made.
void InGameLayer::addFireballAttackEffect(Array* list)
{
    log("addFireballAttackEffect!");
    if (!packed::hasItems(list, 5, "InGameLayer::addFireballAttackEffect")) return;
    Effect* effect = Effect::effect();
    effect->effectType = EffectType_Particle;
    if (ParticleSystem* fireball = ParticleSystem::create("fireball.plist")) {
        const Vec2 from(static_cast<float>(packed::intAt(list, 1)), static_cast<float>(packed::intAt(list, 2)));
        const Vec2 to(static_cast<float>(packed::intAt(list, 3)), static_cast<float>(packed::intAt(list, 4)));
        fireball->setPosition(from);
        fireball->setDuration(kFireballEmission);
        addChild(fireball, 3);
        // Packs object, x and y in the order the other callers of addExplosionEffect use. The list
        // is kept alive by the callback until the fireball lands.
        RefPtr<Array> landing = packed::list({list->objectAtIndex(0), list->objectAtIndex(3), list->objectAtIndex(4)});
        fireball->runAction(Sequence::create(EaseIn::create(MoveTo::create(kFireballFlight, to), 2),
                                             CallFunc::create([this, landing] { addExplosionEffect(landing.get()); })));
        effect->setEffectNode(4, fireball);
    }
    addEffect(effect);
}

// Unpacks file name, x and y for the overload that takes plain values. The duration is an optional
// fourth item; a list of three passes 0.
void InGameLayer::addGeneralParticleEffect(Array* list)
{
    if (!packed::hasItems(list, 3, "InGameLayer::addGeneralParticleEffect")) return;
    auto* file = packed::objectAt<String>(list, 0);
    const Vec2 point(static_cast<float>(packed::intAt(list, 1)), static_cast<float>(packed::intAt(list, 2)));
    const float duration = list->count() >= 4 ? static_cast<float>(packed::intAt(list, 3)) : 0.0f;
    addGeneralParticleEffect(file ? file->getString() : "", point, duration);
}
