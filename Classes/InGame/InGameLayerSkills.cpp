// The devil's skill casts (the shared presentation, then one handler per
// kind) and the player's side: the skill-use overlay, the hero's active
// skills and the use of a ready devil card.
#include <string>

#include "Battle/DevilSkill.h"
#include "Battle/Item.h"
#include "Battle/PlayerDevil.h"
#include "Battle/PlayerMain.h"
#include "Battle/Skill.h"
#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "Core/UseSkillLayerLoader.h"
#include "Core/SoundManager.h"
#include "Core/Utilities.h"
#include "Deck/CardObject.h"
#include "Deck/CardSprite.h"
#include "Deck/DeckManager.h"
#include "InGame/CardLockSprite.h"
#include "InGame/DevilAvatarSprite.h"
#include "InGame/DevilIconSprite.h"
#include "InGame/InGameLayer.h"
#include "InGame/PackedList.h"
#include "InGame/PlayerAvatarSprite.h"
#include "InGame/UseSkillLayer.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/EaseBackIn.h"
#include "actions/EaseBackOut.h"
#include "actions/EaseIn.h"
#include "actions/EaseInOut.h"
#include "actions/EaseOut.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/FadeTo.h"
#include "actions/Hide.h"
#include "actions/MoveTo.h"
#include "actions/OrbitCamera.h"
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
GameManager* game() { return GameManager::sharedManager(); }
PlayerMain* gameHero() { return game()->getPlayer(); }
PlayerDevil* gameDevil() { return game()->getDevil(); }

// The exponent of the ease actions: 2 gives a quadratic start or stop.
constexpr float kEaseRate = 2;

// A label showing `text` as `pattern` shows its own: font, box, place and colour.
LabelTTF* labelLike(LabelTTF* pattern, const std::string& text)
{
    LabelTTF* label = LabelTTF::create(text, pattern->getFontName(), pattern->getFontSize(), pattern->getDimensions(),
                                       pattern->getHorizontalAlignment(), pattern->getVerticalAlignment());
    // The copy has no parent, draw order or tag yet; bannerLabel hands those over when it swaps
    // the labels.
    if (!label) return nullptr;
    label->setAnchorPoint(pattern->getAnchorPoint());
    label->setPosition(pattern->getPosition());
    label->setScaleX(pattern->getScaleX());
    label->setScaleY(pattern->getScaleY());
    label->setColor(pattern->getColor());
    label->setOpacity(pattern->getOpacity());
    label->setVisible(pattern->isVisible());
    return label;
}
// Two rows of three: slots 0 to 2 are one row and 3 to 5 the other.
constexpr int kUpperSlotCount = 6;
// Above this a lock never runs out and shows no number.
constexpr int kLongestCountedLock = 98;

FiniteTimeAction* eased(ActionInterval* action) { return EaseInOut::create(action, kEaseRate); }

// Out, held, and back: the slide of the cast's presentation.
FiniteTimeAction* slideAndBack(const Vec2& to, float hold)
{
    // The way back ends at (0, 0), not at the starting point, so this suits nodes that rest at
    // their parent's origin. The whole slide takes 0.6 seconds plus the hold.
    return Sequence::create(eased(MoveTo::create(0.3f, to)), DelayTime::create(hold),
                            eased(MoveTo::create(0.3f, Vec2(0, 0))));
}
}  // namespace

// ---- the devil's casts

void InGameLayer::runDevilSkill(DevilSkill* skill)
{
    if (!skill) {
        log("InGameLayer::runDevilSkill: no devil skill to cast");
        return;
    }
    // The presentation is merely scheduled here and the skill acts in the same call. Handlers that
    // should wait for the show therefore bring their own delays.
    setDevilSkillGeneralAnim(skill);
    skill->runDevilSkill();
}

// Dims the upper screen, slides the devil to the middle and shows circles and name. Dimming and
// both slides share one length, 0.3 + 2.5 + 0.3 = 3.1 seconds plus extra, so they must be changed
// together.
void InGameLayer::setDevilSkillGeneralAnim(DevilSkill* skill)
{
    // The special cards' flashes take longer: the presentation stays meanwhile.
    const float extra = skill->getDevilSkillType() == DevilSkillType_SpecialCard ? kSpecialCardBannerExtra : 0;
    if (topLayer) {
        addDarkLayerEffect(Vec2(0, 320), Size(960, 250), 0, topLayer.get());
        if (LayerColor* dim = getDarkLayer()) {
            // Clears whatever fade already runs on the dark layer, since two fades would fight
            // over its opacity.
            dim->stopAllActions();
            dim->runAction(Sequence::create(FadeTo::create(0.3f, 180), DelayTime::create(2.5f + extra), FadeOut::create(0.3f)));
        }
        // Reordering to the dark layer's own order 0 makes these nodes later arrivals, so they are
        // drawn in front of it and stay bright. Nodes with another parent are left alone.
        for (Node* front : {static_cast<Node*>(devilAvatarSpriteNode.get()), static_cast<Node*>(magicCircleSprite1.get())})
            if (front && front->getParent() == topLayer.get()) topLayer->reorderChild(front, 0);
        topLayer->runAction(slideAndBack(Vec2(-160, 0), 2.5f + extra));
    }
    // The node's slide adds to that of the top layer when it sits inside it. With the avatar at x
    // = 240 the node moves 80 right and the layer 160 left, so the avatar ends at 160, the middle
    // of a 320-wide screen. Equal easing and times keep the two in step.
    if (devilAvatarSpriteNode)
        devilAvatarSpriteNode->runAction(slideAndBack(Vec2(320 - devilAvatarOrgPos.x, 0), 2.5f + extra));
    showMagicCircles(extra);
    showDevilSkillName(skill->getDisplayName(), extra);
}

void InGameLayer::showMagicCircles(float extra)
{
    const int size = gameDevil()->getDevilSize();
    // The circles' height above the avatar's position depends on the devil's size; a size outside
    // 0 to 2 gets no raise.
    const float raise = size == 2 ? 110.0f : (size == 0 || size == 1) ? 80.0f : 0.0f;
    const Vec2 at = (devilAvatarSprite ? devilAvatarSprite->getPosition() : Vec2()) + Vec2(0, raise);
    const float waits[2] = {0.3f, 0.7f};
    Sprite* circles[2] = {magicCircleSprite1.get(), magicCircleSprite2.get()};
    for (int i = 0; i < 2; ++i) {
        Sprite* circle = circles[i];
        if (!circle) continue;
        circle->setVisible(true);
        // Remains of an earlier cast are stopped before the start values are set, otherwise they
        // would go on changing opacity and scale.
        circle->stopAllActions();
        circle->setPosition(at);
        circle->setOpacity(0);
        circle->setScale(1.5f);
        // Fade and scale run side by side and must last equally long. After the wait, the fade
        // takes 0.3 + 1.3 + 0.3 and the scale 0.5 + 0.9 + 0.5, both 1.9 seconds plus extra. The
        // second circle starts 0.4 seconds after the first.
        circle->runAction(Sequence::create(DelayTime::create(waits[i]), FadeIn::create(0.3f),
                                           DelayTime::create(1.3f + extra), FadeOut::create(0.3f)));
        // The first circle alone plays the cast sound. The other gets a delay of zero, so both fit
        // the same sequence.
        FiniteTimeAction* sound = i == 0 ? CallFunc::create([] { SoundManager::sharedManager()->playsfx(SE_DevilCastSkill); })
                                         : static_cast<FiniteTimeAction*>(DelayTime::create(0));
        circle->runAction(Sequence::create(DelayTime::create(waits[i]), sound,
                                           EaseBackOut::create(ScaleTo::create(0.5f, 1.0f)),
                                           DelayTime::create(0.9f + extra),
                                           EaseBackIn::create(ScaleTo::create(0.5f, 1.5f))));
    }
}

void InGameLayer::showDevilSkillName(const char* name, float extra)
{
    // bannerLabel reads the shown label without a check, so it is called just when there is one.
    // Its result may be a different label object, and the member has to follow.
    if (devilSkillNameLabel) devilSkillNameLabel = bannerLabel(name ? name : "");
    if (!skillNameBg) return;
    // The closure holds this reference, which keeps the plate alive until its last step has run.
    RefPtr<Sprite> plate = skillNameBg;
    // Read before the scale is set to 0. It is the target of the growth and is put back after
    // hiding, so that the next cast finds the same value.
    const float resting = plate->getScale();
    plate->setVisible(true);
    plate->setScale(0);
    plate->runAction(Sequence::create(DelayTime::create(0.3f), EaseOut::create(ScaleTo::create(0.3f, resting), kEaseRate),
                                      DelayTime::create(1.9f + extra), EaseIn::create(ScaleTo::create(0.3f, 0), kEaseRate),
                                      Hide::create(), CallFunc::create([plate, resting] { plate->setScale(resting); })));
}

LabelTTF* InGameLayer::bannerLabel(const std::string& name)
{
    // Laying a text out is costly, and the same few skills come back cast after
    // cast: each name keeps its label, which takes the shown one's place.
    LabelTTF* shown = devilSkillNameLabel.get();
    // A repeat of the shown name needs no swap. Casts named A, B, A build a label for B and then
    // take A's old one back from the map.
    if (shown->getString() == name) return shown;
    auto known = _bannerLabels.find(name);
    LabelTTF* label = known != _bannerLabels.end() ? known->second.get() : labelLike(shown, name);
    // If no label can be built, the old one stays in place with its old text.
    if (!label) return shown;
    if (known == _bannerLabels.end()) _bannerLabels.emplace(name, label);
    // Stored before it leaves its parent, so the map keeps it for a later cast. emplace changes
    // nothing when that name is already known.
    _bannerLabels.emplace(shown->getString(), shown);
    if (Node* plate = shown->getParent()) {
        // The outgoing label is still held after the removal, so its order and tag can be read for
        // the newcomer. Just one of the kept labels sits on the plate at a time.
        shown->removeFromParentAndCleanup(true);
        plate->addChild(label, shown->getZOrder(), shown->getTag());
    }
    return label;
}

// Picks the node whose actions time a delayed effect. Actions on a node that is not running stay
// paused, so a stopped top layer would hold the effect back.
Node* InGameLayer::upperTimer()
{
    // A screen without its upper layer still lets the skill act.
    return topLayer && topLayer->isRunning() ? static_cast<Node*>(topLayer.get()) : this;
}

void InGameLayer::setDevilSkillAttack(int damage)
{
    // The damage is stored in the devil at once because the delayed call passes none along; until
    // then it must not be overwritten.
    gameDevil()->setSpecialATK(damage);
    upperTimer()->runAction(Sequence::create(DelayTime::create(kDevilSkillAttackDelay),
                                             CallFunc::create([this] { runDevilSkillAttackAnim(); })));
}

void InGameLayer::setDevilSkillHealing(int amount)
{
    // The list goes to addHealEffect as a whole, so the order target, amount is a contract. The
    // closure's reference keeps it alive through the delay.
    RefPtr<Array> heal = packed::list({gameDevil(), packed::integerText(amount)});
    upperTimer()->runAction(Sequence::create(DelayTime::create(kDevilSkillHealingDelay),
                                             CallFunc::create([this, heal] { addHealEffect(heal.get()); })));
}

void InGameLayer::lockSlot(int slot, int turns)
{
    // Only the two upper rows count their locks down; a lock elsewhere would never open.
    if (slot < 0 || slot >= kUpperSlotCount) {
        log("InGameLayer::setDevilSkillSlotLock: no upper-board slot %d", slot);
        return;
    }
    // Lock sprites carry their slot number as tag. The picture is optional: the deck is locked
    // below even when no sprite is found.
    auto* lock = cardLockLayer ? dynamic_cast<CardLockSprite*>(cardLockLayer->getChildByTag(slot)) : nullptr;
    if (lock) {
        lock->setVisible(true);
        lock->runAnimations("Lock", 1.0f);
    }
    DeckManager::sharedManager()->setCardLocked(slot, turns);
    if (!lock || !lock->roundsLabel) return;
    // A lock for good (negative) or past 98 turns shows no number.
    const bool counted = turns >= 0 && turns <= kLongestCountedLock;
    // The number shows for 0 to 98 turns; 99 and -1 both hide it.
    lock->roundsLabel->setVisible(counted);
    if (counted) lock->roundsLabel->setString(std::to_string(turns));
}

// The bag carries the mode in value 1, the turns in value 2 and the slot in value 3. Mode 1 locks
// one slot, modes 2 to 5 one in each row, higher modes all six, and zero or less none.
void InGameLayer::setDevilSkillSlotLock(ParamObject bag)
{
    const int mode = static_cast<int>(bag._values[1]);
    const int turns = static_cast<int>(bag._values[2]);
    int slot = static_cast<int>(bag._values[3]);
    if (botLayer && cardLockLayer && cardLockLayer->getParent() == botLayer.get()) botLayer->reorderChild(cardLockLayer.get(), 0);
    if (mode <= 0) return;
    if (mode == 1) {
        // A negative slot asks for a random one. Column 2 in row 1 gives 2 + 3 * 1 = 5, the last
        // slot; column 0 in row 0 gives 0.
        if (slot < 0) {
            const int column = static_cast<int>(engine::arc4random() % 3);
            const int row = static_cast<int>(engine::arc4random() % 2);
            slot = column + 3 * row;
        }
        lockSlot(slot, turns);
        return;
    }
    if (mode > 5) {
        for (int cell = 0; cell < kUpperSlotCount; ++cell) lockSlot(cell, turns);
        return;
    }
    // One draw from each row, so the two slots can never be the same: draws of 1 and 2 lock slots
    // 1 and 5.
    lockSlot(static_cast<int>(engine::arc4random() % 3), turns);
    lockSlot(3 + static_cast<int>(engine::arc4random() % 3), turns);
}

void InGameLayer::setDevilSkillEscape() { gameDevil()->setEscape(true); }

// Each bag is one order: value 0 is the kind of special card, value 1 how many hand cards to
// change, value 2 a number passed on with the change. A bag with an unknown kind is logged and
// skipped, while the others still run.
void InGameLayer::setDevilSkillSpecialCard(Array* bags, int)
{
    // Both card sources pick the same way: plain hand cards off the board.
    if (!bags || bags->count() == 0) return;
    DeckManager* deck = DeckManager::sharedManager();
    for (Ref* object : *bags) {
        auto* bag = dynamic_cast<ParamObject*>(object);
        if (!bag) continue;
        const int kind = static_cast<int>(bag->_values[0]);
        const int count = static_cast<int>(bag->_values[1]);
        const int value = static_cast<int>(bag->_values[2]);
        if (kind < SpecialCardType_Blank || kind > SpecialCardType_Trap) {
            log("InGameLayer::setDevilSkillSpecialCard: no special card of type %d", kind);
            continue;
        }
        RefPtr<Array> cards = deck->getRandomCardArryFromPlayerDeck(count, ParamObject::create());
        for (Ref* picked : *cards) {
            auto* card = static_cast<CardObject*>(picked);
            // Later sets of this cast skip it.
            card->isSpecialPending = true;
            CardSprite* sprite = card->getSprite();
            // The list holds card, kind and value in the order transformSpecialCard receives them.
            // Each card has its own list, kept alive by the closure until the change.
            RefPtr<Array> change = packed::list({card, packed::integerText(kind), packed::integerText(value)});
            // A card without a sprite on the screen still changes, on the layer's time.
            if (!sprite || !sprite->isRunning()) {
                runLater(kSpecialCardChangeDelay, [this, change] { transformSpecialCard(change.get()); });
                continue;
            }
            // The flash lasts 0.4 seconds and is decoration: the change below has its own timer
            // and does not depend on it.
            if (sprite->flashSprite) {
                sprite->flashSprite->setVisible(true);
                sprite->flashSprite->setOpacity(0);
                sprite->flashSprite->runAction(Sequence::create(FadeIn::create(0.2f), FadeOut::create(0.2f)));
            }
            // Timed on the sprite itself, so stopping the sprite's actions before the delay is
            // over also cancels the change.
            sprite->runAction(Sequence::create(DelayTime::create(kSpecialCardChangeDelay),
                                               CallFunc::create([this, change] { transformSpecialCard(change.get()); })));
        }
    }
}

void InGameLayer::setDevilSkillImprison(ParamObject bag)
{
    const int turns = static_cast<int>(bag._values[2]);
    // Slot 0 of the team is the leader. The turn count is kept on the card, and the icon is told
    // the same number for its jail picture.
    Item* leader = gameHero()->getItem(0);
    if (!leader) {
        log("InGameLayer::setDevilSkillImprison: no leader card to imprison");
        return;
    }
    leader->itemImprisonedTurns = turns;
    if (DevilIconSprite* icon = getDevilIconSprite(leader->itemSelectedPos)) icon->setJailEffect(turns);
}

void InGameLayer::setDevilSkillRage(int value)
{
    runLater(kRageGlowDelay, [this] { addRageEffect(); });
    setDevilSkillAttack(value);
    PlayerDevil* devil = gameDevil();
    // Freeze has to be tested before the debuffs are removed, as afterwards there is no trace of
    // it. A frozen devil is put back into its idle animation; the state icons are hidden last.
    if (devil->isDebuffExist(DebuffType_Freeze) && devilAvatarSprite)
        devilAvatarSprite->runAnimations(devil->getDevilAnimName(DevilAnimType_Idle).c_str(), 0);
    devil->removeAllDebuff();
    hideAllStateNode();
}

// ---- the skill-use overlay

void InGameLayer::loadUseSkillLayer()
{
    auto* overlay = dynamic_cast<UseSkillLayer*>(GameLayerFlowController::loadCCBILayerWithDefaultLoader(
        "UseSkillLayer.ccbi", "UseSkillLayer", UseSkillLayerLoader::loader(), this));
    if (!overlay) {
        log("InGameLayer::loadUseSkillLayer: \"UseSkillLayer.ccbi\" could not be read");
        return;
    }
    // The member is set after a successful load and not before. Callers therefore test
    // useSkillLayer after this call to learn whether there is an overlay to fill.
    setUseSkillLayer(overlay);
    overlay->setOpacity(0);
    overlay->runAction(FadeIn::create(0.2f));
    addChild(overlay, 5);
}

void InGameLayer::removeUseSkillLayer(Ref*)
{
    if (!useSkillLayer) return;
    // This reference keeps the overlay alive while it leaves its parent and the member is cleared,
    // even when the call comes from one of its own buttons.
    RefPtr<UseSkillLayer> overlay = useSkillLayer;
    overlay->setAnimationManager(nullptr);
    overlay->removeFromParentAndCleanup(true);
    setUseSkillLayer(nullptr);
    // Both dark layers go with the overlay, since loadUseDevilCardLayer may have added them.
    removeDarkLayer();
    removeExtraDarkLayer();
}

void InGameLayer::loadUseHeroSkillLayer(Ref*)
{
    // The overlay opens during the SendCard state and not while another is open. A second tap is
    // ignored.
    if (game()->_curLoopState != GameLoopState_SendCard || useSkillLayer) return;
    Skill* skill = gameHero()->getHeroCardActiveSkill();
    if (!skill) return;
    loadUseSkillLayer();
    if (!useSkillLayer) return;
    // runSkillAction reads this flag to choose between the hero's skill and a devil card.
    useSkillLayer->isHeroSkill = true;
    fitLabel(useSkillLayer->skillNameLabel.get(), skill->getSkillDisplayName(), Size(200, 76), false);
    fitLabel(useSkillLayer->skillDesLabel.get(), skill->getSkillDisplayShortDes(), Size(380, 190), false);
}

// Shows the skill of a team card, ready or not. While it cools down, the icon board is dimmed too:
// the dark layer is a child of the board, so minus the board's position puts it at the screen's
// corner. A board at (0, 60) gets the layer at (0, -60).
void InGameLayer::loadUseDevilCardLayer(Item* item)
{
    Skill* skill = item ? gameHero()->getDevilCardAttackSkill(item->itemSelectedPos) : nullptr;
    if (!skill) return;
    loadUseSkillLayer();
    if (!useSkillLayer) return;
    // The slot is what getDevilCard uses to find the card again when the player confirms.
    useSkillLayer->skillItemPos = item->itemSelectedPos;
    if (useSkillLayer->skillNameLabel) useSkillLayer->skillNameLabel->setString(skill->getSkillDisplayName());
    const std::string description = skill->getSkillDisplayDes();
    // A skill without a description leaves the label's present text as it is.
    if (!description.empty()) fitLabel(useSkillLayer->skillDesLabel.get(), description.c_str(), Size(156, 54), true);
    if (useSkillLayer->skillCDLabel) useSkillLayer->skillCDLabel->setString(std::to_string(item->getItemDevilCardCurCD()));
    if (useSkillLayer->skillCardSprite) useSkillLayer->skillCardSprite->setDevilCardSprite(item->itemID, CardNum_None, CardSuit_None);
    // The raised icon stands out of a dimmed screen while its card cools down.
    if (item->getItemDevilCardCurCD() > 0 && devilIconBoardLayer)
        addDarkLayerEffect(Vec2(0, 0) - devilIconBoardLayer->getPosition(), Size(320, 568), 3, devilIconBoardLayer.get());
    if (HPBarLayer) addExtraDarkLayerEffect(Vec2(0, 330), Size(320, 250), 5, HPBarLayer.get());
}

void InGameLayer::fitLabel(LabelTTF* label, const char* text, const Size& box, bool byCharacter)
{
    if (!label) return;
    label->setString(text ? text : "");
    // The box is given in the label's unscaled units: 200 by 76 at scale 0.5 becomes 100 by 38.
    // The text is set first, because the adjustment works on what the label holds.
    const Size scaled(box.width * label->getScaleX(), box.height * label->getScaleY());
    if (byCharacter)
        adjustTTFLabelLengthForChinese(label, scaled);
    else
        adjustTTFLabelLengthForEnglish(label, scaled);
}

void InGameLayer::runSkillAction(Ref*)
{
    // A press while cards are still moving does nothing and leaves the overlay open, so the player
    // can press again.
    if (!game()->allCardsAreIdle() || !useSkillLayer) return;
    if (useSkillLayer->isHeroSkill)
        runHeroActiveSkill();
    else
        getDevilCard();
}

void InGameLayer::runHeroActiveSkill()
{
    // Outside the player's turn or the SendCard state this returns with the overlay still open;
    // past this point it is closed whether or not the skill runs.
    if (!game()->isPlayerActive() || game()->_curLoopState != GameLoopState_SendCard) return;
    Skill* skill = gameHero()->getHeroCardActiveSkill();
    // Locked before the cast, so a skill that ends at once (Suit Transformation) can let go.
    const bool wasLocked = isUsingSkill;
    isUsingSkill = true;
    // The cooldown restarts only when runSkill reports success. In that case the lock is left as
    // the skill set it; on failure the earlier value comes back, which may be true if another
    // skill holds it.
    if (skill && skill->runSkill()) {
        skill->resetSkillCD();
        if (playerAvatarSprite) playerAvatarSprite->runAnimations("HeroCastSkill", 0);
    } else {
        isUsingSkill = wasLocked;
    }
    removeUseSkillLayer(nullptr);
}

void InGameLayer::getDevilCard()
{
    // The battle's own team card of that slot, the one its cooldowns count on.
    Item* item = gameHero()->getItem(useSkillLayer ? useSkillLayer->skillItemPos : -1);
    // Only a ready card on the player's own SendCard, and only with a plain hand card to become it.
    const bool usable = item && item->isItemDevilCardReady() && game()->isPlayerActive() &&
                        game()->_curLoopState == GameLoopState_SendCard;
    // A hand card is picked only after the other conditions hold. No card means the overlay closes
    // and nothing has been spent.
    CardObject* card = usable ? DeckManager::sharedManager()->getRandomCardFromPlayerDeck() : nullptr;
    if (!card) {
        removeUseSkillLayer(nullptr);
        return;
    }
    // The team card is activated once a hand card is certain, so a failed attempt does not use it
    // up.
    item->setItemDevilCardActive();
    isUsingSkill = true;
    CardSprite* sprite = card->getSprite();
    if (sprite) addGeneralParticleEffect("PE_DevilCardActive.plist", sprite->getPosition(), 0);
    RefPtr<Array> change = packed::list({card, item});
    // The flash covers the swap: it is fully up after 0.1 seconds, when the card changes, and gone
    // at 0.2. Then the hand is sorted and finishSkill ends the use.
    auto becomeDevilCard = Sequence::create(
        FadeIn::create(0.1f), CallFunc::create([this, change] { transformDevilCard(change.get()); }), FadeOut::create(0.1f),
        CallFunc::create([this] {
            sortCardForPlayer();
            finishSkill();
        }));
    if (sprite && sprite->flashSprite) {
        sprite->flashSprite->setOpacity(0);
        sprite->flashSprite->setVisible(true);
        sprite->flashSprite->runAction(becomeDevilCard);
    } else {
        // Without a flash sprite the layer itself runs the sequence, because the change and
        // finishSkill must still happen.
        runAction(becomeDevilCard);
    }
    if (DevilIconSprite* icon = getDevilIconSprite(item->itemSelectedPos))
        if (icon->devilIconBg) {
            // Stops what animates the icon's background and restores full opacity, which a stopped
            // fade could leave at a value in between.
            icon->devilIconBg->stopAllActions();
            icon->devilIconBg->setOpacity(255);
        }
    removeUseSkillLayer(nullptr);
}

// Removes the card from the hand, while discardCard moves it to the discard pile. Both close the
// gap at once and draw a replacement a second later.
void InGameLayer::destroyDevilCard(Node*, CardObject* card)
{
    if (!card) return;
    // Pending actions of the card are stopped before it leaves the hand, so none of them acts on
    // it afterwards.
    card->stopAllActions();
    DeckManager::sharedManager()->removeCardFromPlayerHand(card);
    sortCardForPlayer();
    runLater(1.0f, [this] { drawCardForPlayer(); });
}

void InGameLayer::discardCard(Node*, CardObject* card)
{
    if (!card) return;
    card->stopAllActions();
    DeckManager::sharedManager()->transferCard(card, CardBelongTo_Discard);
    sortCardForPlayer();
    runLater(1.0f, [this] { drawCardForPlayer(); });
}

// ---- hero skills

void InGameLayer::setSkillNukeAttack(Player* caster, Player* target, int damage)
{
    if (!target) {
        log("InGameLayer::setSkillNukeAttack: no target for the nuke");
        return;
    }
    // Start and end points are worked out once at the cast, so fireball and damage number use the
    // same spot even if the avatar moves meanwhile.
    const Vec2 label = getAvatarRealPos(target) + getDamagePos();
    const Vec2 from = getAvatarAbsorbPos(caster);
    // Position in these lists is their meaning: the hit holds target, damage, attribute, x and y,
    // the flight holds target, start x and y, then end x and y. Changing an order means changing
    // the effect that reads it.
    RefPtr<Array> hit = packed::list({target, packed::integerText(damage), packed::integerText(AttributeType_Fire),
                                      packed::coordinateText(label.x), packed::coordinateText(label.y)});
    RefPtr<Array> flight = packed::list({target, packed::coordinateText(from.x), packed::coordinateText(from.y),
                                         packed::coordinateText(label.x), packed::coordinateText(label.y)});
    isUsingSkill = true;
    addDarkLayerEffect(Vec2(0, 58), Size(320, 255), -2, this);
    // The damage lands when the flight time is over, the dark layer starts to go 0.2 seconds
    // later, and finishSkill follows after another 0.2. It must stay last, since the skill counts
    // as in use until then.
    runAction(Sequence::create(DelayTime::create(kNukeFlightDelay),
                               CallFunc::create([this, flight] { addFireballAttackEffect(flight.get()); }),
                               DelayTime::create(kNukeFlightSeconds), CallFunc::create([this, hit] { addDamageEffect(hit.get()); }),
                               DelayTime::create(0.2f), CallFunc::create([this] { removeDarkLayerWithAnim(); }),
                               DelayTime::create(0.2f), CallFunc::create([this] { finishSkill(); })));
}

// There is no animation to wait for, so the skill is finished within the call itself.
void InGameLayer::setSkillSuitTransformation() { finishSkill(); }

void InGameLayer::setSkillBingo()
{
    CardObject* card = DeckManager::sharedManager()->getMiddleCardFromMiddleBoard();
    CardSprite* sprite = card ? card->getSprite() : nullptr;
    // Returning before isUsingSkill is set matters: no sequence would follow to call finishSkill.
    if (!sprite) {
        log("InGameLayer::setSkillBingo: no card in the middle of the board");
        return;
    }
    isUsingSkill = true;
    RefPtr<Array> joker = packed::list({card, packed::integerText(CardType_Joker)});
    const Vec2 at = sprite->getPosition();
    RefPtr<Array> burst = packed::list({String::create("explode.plist"), packed::coordinateText(at.x), packed::coordinateText(at.y)});
    RefPtr<CardSprite> turning = sprite;
    // Quarter turns about the vertical axis, quicker and quicker, the back shown edge-on.
    auto quarter = [](float seconds, float from) { return OrbitCamera::create(seconds, 1, 0, from, 90, 0, 0); };
    auto back = [turning](bool shown) {
        return CallFunc::create([turning, shown] { shown ? turning->showCardBackSprite() : turning->hideCardBackSprite(); });
    };
    // The turns take 0.2, 0.15 and then 0.1 seconds each. The card becomes a joker edge-on at 1.2
    // seconds, together with the burst, faces the viewer at 1.3 and shrinks to normal size from
    // 1.5 to 1.7, when finishSkill runs.
    sprite->runAction(Sequence::create(
        {DelayTime::create(0.2f), quarter(0.2f, 0), back(true), quarter(0.2f, 270), quarter(0.15f, 0), back(false),
         quarter(0.15f, 270), quarter(0.1f, 0), back(true), quarter(0.1f, 270), quarter(0.1f, 0),
         CallFunc::create([this, joker] { transformCard(joker.get()); }),
         CallFunc::create([this, burst] { addGeneralParticleEffect(burst.get()); }), quarter(0.1f, 270),
         DelayTime::create(0.2f), ScaleTo::create(0.2f, 1.0f), CallFunc::create([this] { finishSkill(); })}));
    // The growth runs beside the turns as a separate action; the ScaleTo near the end of the
    // sequence takes the card back to 1.
    sprite->runAction(ScaleTo::create(kBingoSpinSeconds, 1.3f));
}
