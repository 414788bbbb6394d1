// The CheckPokerHand step: the six lines resolved one after the other
// (crystals into the devil-card icons, combo boards, healing, bombs and
// traps), the finish where the boards fly and raise the hero's damage, and
// the auto-send button that places the best play.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Battle/Effect.h"
#include "Battle/Item.h"
#include "Battle/PlayerDevil.h"
#include "Battle/PlayerMain.h"
#include "Battle/Skill.h"
#include "Core/GameManager.h"
#include "Core/RollScore.h"
#include "Core/SoundManager.h"
#include "Deck/CardObject.h"
#include "Deck/CardSprite.h"
#include "Deck/DeckManager.h"
#include "InGame/ComboResultBoardSprite.h"
#include "InGame/DevilIconSprite.h"
#include "InGame/InGameLayer.h"
#include "InGame/PackedList.h"
#include "Tutorial/TutorialManager.h"
#include "actions/BezierTo.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/EaseBackOut.h"
#include "actions/EaseIn.h"
#include "actions/EaseInOut.h"
#include "actions/EaseOut.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/JumpTo.h"
#include "actions/MoveBy.h"
#include "actions/MoveTo.h"
#include "actions/RotateTo.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "labels/LabelBMFont.h"
#include "menus/MenuItem.h"
#include "scene/Layer.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrameCache.h"

using namespace engine;

namespace {
DeckManager* deck() { return DeckManager::sharedManager(); }
GameManager* game() { return GameManager::sharedManager(); }

constexpr float kEaseRate = 2;
// Time from one scoring line to the next. It must outlast the slowest crystal: the third one for
// an icon leaves after 0.3 s and flies 0.4 s, landing at 0.7 s. If a crystal landed later, the
// next line would still see the icon as empty and grant a second full first crystal.
constexpr float kLineSeconds = 0.8f;
// The crystal's scale and rotation steps below also add up to this time, so a new value means
// changing them too.
constexpr float kCrystalFlight = 0.4f;
// Gap between two boards taking off in the finish. It is longer than the 0.2 s flight, so one
// board has landed before the next leaves.
constexpr float kBoardSeconds = 0.4f;
// Percent an icon gains from its first crystal in a check; later ones add kLaterCrystal. Three
// matching cards on the first line give 100 + 10 + 10 = 120.
constexpr int kFirstCrystal = 100;
constexpr int kLaterCrystal = 10;
constexpr int kHealingStepPercent = 10;
constexpr float kBoardDrop = 32;
// The attack-skill group whose name the icon keeps.
constexpr int kImprovedAttackGroup = 1;

template <class Visit>
void forEachCard(Array* cards, Visit visit)
{
    if (!cards) return;
    for (Ref* object : *cards)
        if (auto* card = dynamic_cast<CardObject*>(object)) visit(card);
}

// The form must hold exactly one int conversion. The text is cut at 47 characters; the longest
// name built here, the crystal frame with a two-digit suit, takes 40.
std::string format(const char* form, int value)
{
    char text[48];
    std::snprintf(text, sizeof(text), form, value);
    return text;
}

// Shows the label growing back to 0.7, as the damage total does at each step.
void popDamageLabel(LabelBMFont* label)
{
    // The label is used unchecked, so callers test it first. Both halves together take 0.4 s, as
    // long as the number roll that runs beside them.
    label->runAction(Sequence::create(EaseOut::create(ScaleTo::create(0.2f, 1.0f), kEaseRate),
                                      EaseIn::create(ScaleTo::create(0.2f, 0.7f), kEaseRate)));
}
}  // namespace

// Gives null for a missing layer, an unknown tag or a child of another type, so callers test the
// result.
ComboResultBoardSprite* InGameLayer::getComboResultBoard(int tag) const
{
    return comboResultBoardLayer ? dynamic_cast<ComboResultBoardSprite*>(comboResultBoardLayer->getChildByTag(tag))
                                 : nullptr;
}

// ---- the step and its line loop

void InGameLayer::checkPokerHand()
{
    runLater(0.1f, [this] { resetCardTipsEffect(); });
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            CardObject* card = deck()->cardAt(x, y);
            if (card && card->isDevilCard() && card->getSprite()) card->getSprite()->runAnimations("Idle");
        }
    // The devil has no lines to resolve and goes straight to its attack. The idle animations above
    // have been started for both sides by then.
    if (!game()->isPlayerActive()) {
        setNextState(GameLoopState_Attack, 0.01f);
        return;
    }
    PlayerMain* hero = game()->getPlayer();
    deck()->resetPokerHandResult();
    deck()->updatePokerHandResult(hero->getItemDevilCardArry());
    // The two counters go different ways: loopIndex walks through the six lines, while _comboCount
    // rises only for lines that score and so picks the next free board.
    deck()->loopIndex = 0;
    game()->_comboCount = 0;
    // A board shown by an earlier check never counts in this one.
    for (int tag = 0; tag < 6; ++tag)
        if (ComboResultBoardSprite* board = getComboResultBoard(tag)) board->checkLine = ComboResultBoardSprite::kNoLine;
    // With no scoring line, or a devil already beaten, the attack is skipped. This is decided
    // before the cards are dimmed, so there are no colours to restore.
    if (game()->_pokerHandCount == 0 || game()->getDevil()->getCurHP() < 1) {
        setNextState(GameLoopState_PushCard, 0.01f);
        return;
    }
    // The board is lit and the hand dimmed for the length of the check.
    // setFinishComboResultBoardAnim brings both back to 255.
    setAllBattleBoardCardColor(255);
    setAllPlayerDeckCardColor(125);
    for (int slot = 0; slot < 6; ++slot) {
        Item* item = hero->getItem(slot);
        DevilIconSprite* icon = getDevilIconSprite(slot);
        if (!item || !icon) continue;
        // The attack values are copied into the icons before the first crystal flies. A slot
        // without an item or an icon is skipped.
        icon->cardATK = game()->getDevilCardATK(item);
        icon->baseATK = hero->getBaseATK();
    }
    // Starts the loop: setCheckLineAnim handles one line and increCheckLineIndex moves on, until
    // the index passes 5 or a trap stops it.
    setCheckLineAnim();
}

void InGameLayer::setCheckLineAnim()
{
    if (!game()->isPlayerActive()) return;
    const int line = deck()->loopIndex;
    log("loopIndex: %d", line);
    if (!deck()->isAttackReady(static_cast<CheckLine>(line))) {
        increCheckLineIndex();
        return;
    }
    // Raised before the steps below, since they read it: a value of 1 marks the first scoring
    // line, and count - 1 is the tag of the board to fill.
    game()->_comboCount += 1;
    setBattleBoardCardColorForCheckLine(line, 255);
    setBattleBoardEffect(line);
    // Counts the matching cards into absorbCardCnt, which the healing step reads, so it has to run
    // before healPlayerForHealingCombo.
    setDevilIconDamageLabelAnim(static_cast<CheckLine>(line));
    setComboResultBoard(static_cast<CheckLine>(line));
    healPlayerForHealingCombo(static_cast<CheckLine>(line));
    resolvePokerCardSkill(static_cast<CheckLine>(line));
    setComboLabelAnim();
    // Cleared after healing has used it, so the next line's healing counts only its own cards.
    absorbCardCnt = 0;
    runLater(kLineSeconds, [this] { increCheckLineIndex(); });
}

void InGameLayer::increCheckLineIndex()
{
    // A trap has set the index to 6 by now, so it becomes 7 here and the test below ends the loop.
    deck()->loopIndex += 1;
    if (deck()->loopIndex <= 5 && !isCheckLineStopped) {
        TutorialManager* tutorial = TutorialManager::sharedManager();
        // The tutorial resumes the check itself when its teaching popup closes.
        if (TutorialManager::isInTutorial() && tutorial->isLockingCheckPokerHand()) {
            // The index already points at the next line. Whatever resumes the check has to go on
            // with setCheckLineAnim; another call of this method would skip a line.
            tutorial->releaseLockForCheckCombo();
            return;
        }
        setCheckLineAnim();
        return;
    }
    // Cleared for the next check. resolvePokerCardSkill clears it too, but only on a scoring line;
    // a stale flag would end the next check early if its first line did not score.
    isCheckLineStopped = false;
    setFinishCheckLineAnim();
}

// ---- crystals

void InGameLayer::setDevilIconDamageLabelAnim(CheckLine line)
{
    PlayerMain* hero = game()->getPlayer();
    Array* cards = deck()->getCheckLineArrayForCardBoard(line);
    const int hand = deck()->getCheckLineHand(line);
    // The first scoring line starts the running totals again: damage at the hero's base attack and
    // no percent. The boards add to these in setDevilIconDamageAnim.
    if (game()->_comboCount == 1) {
        playerDmgValue = hero->getBaseATK();
        playerDmgPercent = 0;
        absorbCardCnt = 0;
        if (playerDmgLabel) {
            playerDmgLabel->setColor(Color3B(255, 255, 255));
            playerDmgLabel->setVisible(true);
            // Opacity goes to 0 first so that the fade starts from nothing, even if the label was
            // still showing.
            playerDmgLabel->setOpacity(0);
            playerDmgLabel->runAction(FadeIn::create(0.2f));
            popDamageLabel(playerDmgLabel.get());
            playerDmgLabel->runAction(RollScore::create(0.4f, 0, playerDmgValue, RollScoreType_Number, false));
        }
    }
    if (!cards) return;
    for (int tag = 0; tag < 6; ++tag) {
        DevilIconSprite* icon = getDevilIconSprite(tag);
        if (!icon || icon->devilId <= 0) continue;
        // Kept per icon and line. absorbedPercent changes only when a crystal lands, so without
        // this flag three matching cards on the first line would give 100 each instead of 100, 10
        // and 10.
        bool firstGiven = false;
        int count = 0;
        forEachCard(cards, [&](CardObject* card) {
            int crystal = 0;
            int skillPercent = 0;
            // Icons are tested one by one, so a single card sends a crystal to each icon of its
            // suit.
            if (card->cardSuit == icon->cardSuit) {
                // A crystal's value joins the icon on arrival, before the next line starts.
                crystal = icon->absorbedPercent <= 0 && !firstGiven ? kFirstCrystal : kLaterCrystal;
                firstGiven = true;
                ++count;
                // Counts crystals rather than cards: one card that feeds two icons adds 2 to the
                // healing bonus.
                ++absorbCardCnt;
            }
            // selectedPos links a devil card on the board to its icon slot, so its skill acts on
            // that icon alone.
            if (card->isDevilCard() && card->selectedPos == tag) {
                if (Skill* skill = hero->getDevilCardAttackSkill(card->selectedPos)) {
                    skillPercent = skill->getAttackSkillBuffPercent(cards, card, hand);
                    // The icon's present parameters are passed in and replaced by the result, so a
                    // skill can build on what an earlier card left there.
                    icon->setSpecialAttackTypeParamObject(
                        skill->getSpecialAttackParamObject(icon->getSpecialAttackTypeParamObject()));
                    if (skill->getSkillGroup() == kImprovedAttackGroup)
                        icon->setDevilIconImprovedAttackBuff(skill->getSkillDisplayName());
                }
            }
            // The skill percent travels with the crystal, so it reaches the icon only if the card
            // also matches the icon's suit. The first crystal for an icon leaves after 0.1 s, the
            // second after 0.2 s.
            if (crystal > 0) addAbsorbAttributeIconEffect(icon, card, skillPercent, crystal, count * 0.1f);
        });
    }
}

void InGameLayer::addAbsorbAttributeIconEffect(DevilIconSprite* icon, CardObject* card, int skillPercent, int crystal,
                                               float delay)
{
    Sprite* crystalSprite =
        Sprite::createWithSpriteFrameName(format("battle_inGameDevilAttributeCrystal%02d.png", card->cardSuit));
    // Without a picture an empty sprite flies instead. The value still arrives, because its
    // delivery is timed by runLater below and not by the sprite's actions.
    if (!crystalSprite) crystalSprite = Sprite::create();
    const Vec2 start = getInterceptCardSlotPos(card->cardBoardPos);
    crystalSprite->setPosition(start);
    crystalSprite->setScale(0);
    addChild(crystalSprite, 10);
    Effect* effect = Effect::effect();
    effect->effectType = EffectType_AttributeCrystal;
    effect->setEffectNode(1, crystalSprite);
    addEffect(effect);

    // The icon's position is relative to its parent, so the parent's is added to reach this
    // layer's coordinates. That holds for one level of nesting without scale or rotation.
    const Vec2 target = icon->getPosition() + (icon->getParent() ? icon->getParent()->getPosition() : Vec2());
    ActionInterval* path = nullptr;
    // Crystals of the bottom row hop once, 80 high. Those of other lines have both control points
    // at the icon's x and the card's y, so they leave sideways and then bend towards the icon.
    // loopIndex still names the current line here, as a trap changes it only in a later step.
    if (deck()->loopIndex == CheckLine_BottomRow) {
        path = JumpTo::create(kCrystalFlight, target, 80, 1);
    } else {
        BezierConfig curve;
        curve.controlPoint1 = Vec2(target.x, start.y);
        curve.controlPoint2 = Vec2(target.x, start.y);
        curve.endPosition = target;
        path = BezierTo::create(kCrystalFlight, curve);
    }
    // Path, size and spin run as three parallel sequences that share the same delay. The size
    // peaks at 5 halfway and is back at 0 on arrival, so the crystal vanishes into the icon.
    crystalSprite->runAction(Sequence::create(DelayTime::create(delay), EaseInOut::create(path, kEaseRate)));
    crystalSprite->runAction(
        Sequence::create(DelayTime::create(delay), ScaleTo::create(0.2f, 5), ScaleTo::create(0.2f, 0)));
    crystalSprite->runAction(Sequence::create(DelayTime::create(delay), RotateTo::create(0.1f, 180),
                                              RotateTo::create(0.1f, 360), RotateTo::create(0.1f, 540),
                                              RotateTo::create(0.1f, 720)));
    // The order of icon, crystal and skill percent must match the indexes read in
    // addDevilIconDamage. The captured RefPtr keeps the list alive until that call.
    RefPtr<Array> list =
        packed::list({icon, packed::integerText(crystal), packed::integerText(skillPercent)});
    runLater(delay + kCrystalFlight, [this, list] { addDevilIconDamage(list.get()); });
}

void InGameLayer::addDevilIconDamage(Array* list)
{
    if (!packed::hasItems(list, 3, "InGameLayer::addDevilIconDamage")) return;
    auto* icon = packed::objectAt<DevilIconSprite>(list, 0);
    if (!icon) return;
    const int crystal = packed::intAt(list, 1);
    const int skillPercent = packed::intAt(list, 2);
    // True for the first crystal to land in a check, when the talent factor is fetched once. The
    // test must come before the crystal is added below, or it would not see the icon as empty.
    if (icon->absorbedPercent <= 0) {
        PlayerMain* hero = game()->getPlayer();
        const auto suit = static_cast<CardSuit>(icon->cardSuit);
        // The talent buff is a percentage, so 150 becomes a factor of 1.5.
        icon->talentSkillFactor = hero->getDevilCardAttackBuffFromTalentSkill(
                                      GameManager::getAttributeTypeFromCardSuit(suit),
                                      game()->getDevilGroupFromDevilID(icon->devilId), icon->devilId) /
                                  100.0f;
        if (icon->getTalentSkillBuff() > 1) icon->setDevilIconBuffNumAnim();
    }
    icon->absorbedPercent += static_cast<float>(crystal);
    // Once a skill raised it above 100 it stays for the rest of the check.
    if (skillPercent >= 100 && icon->skillAttackPercent <= 100) icon->skillAttackPercent = static_cast<float>(skillPercent);
    icon->setDevilIconDamageLabelAnim();
    SoundManager::sharedManager()->playsfx(SE_AbsorbGem);
}

// ---- the line's board, healing, bombs and traps, combo label

void InGameLayer::setComboResultBoard(CheckLine line)
{
    const int hand = deck()->getCheckLineHand(line);
    log("curResult: %d", hand);
    // Boards are filled in the order the lines score, from tag 0. On the third scoring line board
    // 2 moves to (0, 0), board 1 drops to -32 and board 0 to -64.
    const int newest = game()->_comboCount - 1;
    for (int tag = 0; tag <= newest && tag < 6; ++tag) {
        ComboResultBoardSprite* board = getComboResultBoard(tag);
        if (!board) continue;
        if (tag != newest) {
            board->runAction(MoveBy::create(0.2f, Vec2(0, -kBoardDrop)));
            continue;
        }
        board->runAction(EaseOut::create(MoveTo::create(0.2f, Vec2(0, 0)), kEaseRate));
        // Hand and line are kept on the board because the finish needs them later:
        // countedComboBoards looks up the line's state and setDevilIconDamageAnim the hand's
        // percent.
        board->pokerHand = hand;
        board->checkLine = line;
        board->setComboNameSprite(hand);
        // Background and name fade in separately, each from opacity 0, and a missing part is
        // skipped.
        for (Sprite* part : {board->comboBgSprite.get(), board->comboNameSprite.get()}) {
            if (!part) continue;
            part->setOpacity(0);
            part->runAction(FadeIn::create(0.2f));
        }
    }
}

void InGameLayer::healPlayerForHealingCombo(CheckLine line)
{
    // State 2 is the healing state; lines in other states do not heal.
    if (deck()->getCheckLineState(line) != 2) return;
    PlayerMain* hero = game()->getPlayer();
    // Adds 10 percent for each crystal the line sent out. With a recovery of 50 and three crystals
    // this is 50 * 130 / 100 = 65. The division drops fractions, so 55 with one crystal gives 60.
    const int heal = hero->getPlayerTotREC() * (absorbCardCnt * kHealingStepPercent + 100) / 100;
    if (heal > 0) addHealEffect(hero, heal);
}

void InGameLayer::resolvePokerCardSkill(CheckLine line)
{
    PlayerMain* hero = game()->getPlayer();
    isCheckLineStopped = false;
    int sum = 0;
    // Bomb values are added up first and dealt as one hit after the loop, so the limit below
    // applies to their total.
    forEachCard(deck()->getCheckLineArrayForCardBoard(line), [&](CardObject* card) {
        if (card->isDevilCard())
            if (Skill* skill = hero->getDevilCardAttackSkill(card->selectedPos)) skill->runSkillForCheckingPokerHand();
        if (card->isBombCard()) {
            // The value is read before resetSpecialCard is called on the card.
            sum += card->specialCardValue;
            card->resetSpecialCard(true);
        } else if (card->isTrapCard()) {
            // The trap does not cut its own line short: the remaining cards are still visited and
            // bombs among them still count.
            isCheckLineStopped = true;
            card->resetSpecialCard(true);
        }
    });
    // The loop finishes after this line.
    if (isCheckLineStopped) deck()->loopIndex = 6;
    if (sum < 1) return;
    // A bomb never kills.
    if (sum >= hero->getCurHP()) sum = hero->getCurHP() - 1;
    if (sum > 0) addDamageEffect(hero, sum, getAvatarRealPos(hero), AttributeType_None, 0, ParamObject::create());
}

void InGameLayer::setComboLabelAnim()
{
    if (game()->getPlayer()->getCurHP() < 1) return;
    const int count = game()->_comboCount;
    if (finalComboLabel) {
        finalComboLabel->setString(format("%d Combo!", count));
        // Fades in only from full transparency, so later lines change the text without a flicker.
        if (finalComboLabel->getOpacity() == 0) finalComboLabel->runAction(FadeIn::create(0.2f));
    }
    if (!finalComboSprite) return;
    // If no frame exists for this count, the sprite keeps its previous picture.
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(format("battle_combo_%02d.png", count)))
        finalComboSprite->setDisplayFrame(frame);
    // Starts large and shrinks to its resting size, both growing with the count: for three combos
    // from 2.1 down to 1.2.
    finalComboSprite->setScale(1.5f + 0.2f * static_cast<float>(count));
    finalComboSprite->setOpacity(255);
    // Ends a pop still running from the line before, which would otherwise fight over the scale.
    finalComboSprite->stopAllActions();
    finalComboSprite->runAction(
        EaseBackOut::create(ScaleTo::create(0.2f, 1.0f + 0.2f * static_cast<float>(count) / 3.0f)));
}

// ---- the finish: boards fly, the damage grows, talents, then the attack

std::vector<ComboResultBoardSprite*> InGameLayer::countedComboBoards() const
{
    // Only boards filled in this check by a line in an attack or healing
    // state count: an imprisoned line's board shows but adds nothing.
    std::vector<ComboResultBoardSprite*> boards;
    // Boards are filled from tag 0 upwards, so _comboCount bounds the search. The list comes out
    // oldest first, an order setComboResultBoardAnim relies on.
    for (int tag = 0; tag < game()->_comboCount && tag < 6; ++tag) {
        ComboResultBoardSprite* board = getComboResultBoard(tag);
        if (!board || board->checkLine == ComboResultBoardSprite::kNoLine) continue;
        const int state = deck()->getCheckLineState(static_cast<CheckLine>(board->checkLine));
        if (state == 1 || state == 2) boards.push_back(board);
    }
    return boards;
}

void InGameLayer::setFinishCheckLineAnim()
{
    // A hero without HP ends the chain here: no boards fly and no next state is set.
    if (game()->getPlayer()->getCurHP() < 1) return;
    setAllBattleBoardCardColorWithAnim(125, 0);
    if (game()->isDevilActive()) {
        setNextState(GameLoopState_Attack, 0.01f);
        return;
    }
    runLater(0.2f, [this] { setComboResultBoardAnim(); });
    setMagicCircleShineEffect(false);
    if (game()->_pokerHandCount >= 1 && finalComboPercentLabel) {
        finalComboPercentLabel->setString("");
        // Text and opacity are cleared before the fade, so the total of an earlier check does not
        // show until the first board rolls in its own.
        finalComboPercentLabel->setOpacity(0);
        finalComboPercentLabel->runAction(FadeIn::create(0.2f));
    }
}

void InGameLayer::setComboResultBoardAnim()
{
    const std::vector<ComboResultBoardSprite*> boards = countedComboBoards();
    const int count = static_cast<int>(boards.size());
    // Kept for setDevilIconDamageAnim, which shows the talent word for half a second per flying
    // board.
    _flyingBoardCount = count;
    for (int k = 0; k < count; ++k) {
        ComboResultBoardSprite* board = boards[k];
        // The newest board goes first.
        const float wait = static_cast<float>(count - k - 1) * kBoardSeconds;
        // The rank follows the order of take-off. With three boards the newest has rank 1 and
        // leaves at 0 s, the next rank 2 at 0.4 s, and the oldest rank 3 at 0.8 s.
        board->boardRank = count - k;
        RefPtr<ComboResultBoardSprite> flying = board;
        // The damage is raised when the board lands, 0.2 s after take-off, so the totals grow one
        // board at a time.
        board->runAction(Sequence::create(DelayTime::create(wait),
                                          EaseIn::create(MoveTo::create(0.2f, Vec2(0, 50)), kEaseRate),
                                          CallFunc::create([this, flying] { setDevilIconDamageAnim(flying.get()); })));
        // The parts start to fade halfway through the flight and are gone as the board lands.
        for (Node* part : board->getChildren())
            part->runAction(Sequence::create(DelayTime::create(wait + 0.1f),
                                             EaseIn::create(FadeOut::create(0.1f), kEaseRate)));
    }
    // Leaves time for the last landing: three boards are done at 1.0 s and the talent step follows
    // at 1.5 s. With no boards it comes after 0.3 s.
    runLater(static_cast<float>(count) * kBoardSeconds + 0.3f, [this] { setDevilIconTalentSkillBuffAnim(); });
}

// percentSum is a bonus on top of 100, while talent is a whole factor where 100 changes nothing. A
// base of 200 with 150 and 120 gives 200 * 2.5 * 1.2 = 600. The result is rounded to the nearest
// whole number after passing through float, so very large values lose their last digits.
int InGameLayer::comboDamage(int base, int percentSum, int talent)
{
    const double damage = static_cast<double>(base) * (percentSum + 100) / 100.0 * talent / 100.0;
    return static_cast<int>(std::round(static_cast<float>(damage)));
}

void InGameLayer::setDevilIconDamageAnim(ComboResultBoardSprite* board)
{
    PlayerMain* hero = game()->getPlayer();
    if (!board || hero->getCurHP() <= 0) return;
    const int handPercent = hero->getPlayerPokerHandATKPercent(static_cast<PokerHand>(board->pokerHand));
    // Percents of the boards are added, not multiplied, and the damage is worked out anew from the
    // base attack. With base 200 and no talent bonus, hands of 50 and 100 percent give 300 and
    // then 500.
    const int sum = playerDmgPercent + handPercent;
    const int talent = static_cast<int>(hero->getPlayerAttackBuffFromTalentSkill());
    const int damage = comboDamage(hero->getBaseATK(), sum, talent);
    if (playerDmgLabel) {
        playerDmgLabel->setVisible(true);
        popDamageLabel(playerDmgLabel.get());
        playerDmgLabel->runAction(RollScore::create(0.4f, playerDmgValue, damage, RollScoreType_Number, false));
    }
    // Shown only for a real bonus: 150 appears as x1.5, while 100 shows nothing.
    if (talent > 100) {
        char word[32];
        std::snprintf(word, sizeof(word), "x%.1f", static_cast<float>(talent) / 100.0f);
        const Vec2 point = getAvatarRealPos(hero) + Vec2(0, 100);
        addFloatingWordEffect(word, point, "futura_md_bt_bold.fnt", static_cast<float>(_flyingBoardCount) * 0.5f);
    }
    if (finalComboPercentLabel) {
        // The label shows the total with the base 100 included. Hands of 50 and 100 percent roll
        // it from 0 to 150 and then from 150 to 250.
        const int from = playerDmgPercent > 0 ? playerDmgPercent + 100 : playerDmgPercent;
        finalComboPercentLabel->runAction(RollScore::create(0.4f, from, sum + 100, RollScoreType_Percent, false));
    }
    // The rank is held within 1 to 6 because it is added to the first damage sound; those six
    // sounds must stay consecutive in the enum.
    const int rank = std::min(std::max(board->boardRank, 1), 6);
    SoundManager::sharedManager()->playsfx(static_cast<SFX>(SE_DamageIncrease1 + rank - 1));
    // Stored after the rolls above have taken the old values as their starting points.
    playerDmgValue = damage;
    playerDmgPercent = sum;
    for (int tag = 0; tag < 6; ++tag) {
        DevilIconSprite* icon = getDevilIconSprite(tag);
        // An icon that caught no crystal in this check gets no share of the hand's percent.
        if (!icon || icon->absorbedPercent <= 0) continue;
        icon->handPercent += static_cast<float>(handPercent);
        icon->setDevilIconDamageLabelAnim();
        icon->runAction(Sequence::create(ScaleTo::create(0.2f, 1.15f), ScaleTo::create(0.2f, 1.0f)));
    }
}

void InGameLayer::setDevilIconTalentSkillBuffAnim()
{
    bool shown = false;
    for (int tag = 0; tag < 6; ++tag) {
        DevilIconSprite* icon = getDevilIconSprite(tag);
        // A visible buff label marks an icon with a talent bonus to play; addDevilIconDamage
        // starts that label's animation when the first crystal lands.
        if (!icon || icon->devilId <= 0 || !icon->devilIconBuffNumLabel || !icon->devilIconBuffNumLabel->isVisible())
            continue;
        icon->setDevilIconbuffNumAddAnim();
        shown = true;
    }
    // The pause is needed only while a buff animation plays; otherwise the finish follows at once.
    if (shown)
        runLater(0.6f, [this] { setFinishComboResultBoardAnim(); });
    else
        setFinishComboResultBoardAnim();
}

void InGameLayer::setFinishComboResultBoardAnim()
{
    setAllBattleBoardCardColor(255);
    setAllPlayerDeckCardColor(255);
    setNextState(GameLoopState_Attack, 0.01f);
}

// ---- auto-send

void InGameLayer::autoSendCard(Ref* sender)
{
    if (gameEndLayer) return;
    SoundManager::sharedManager()->playsfx(SE_Click);
    auto* button = dynamic_cast<Node*>(sender);
    // A press during the button's own bounce is ignored. Besides stopping double taps, this
    // protects the scale read below: taken in mid-bounce, it would become the new resting size and
    // the button would grow.
    if (button && button->getNumberOfRunningActions() > 0) return;
    if (button) {
        const float scale = button->getScale();
        button->runAction(Sequence::create(ScaleTo::create(0.1f, scale + 0.1f), ScaleTo::create(0.1f, scale)));
    }
    // Checked after the click sound and the bounce, so the button answers even when the press has
    // no effect.
    if (isUsingSkill || !game()->isPlayerActive() || game()->_curLoopState != GameLoopState_SendCard) return;
    // With fewer than three hand cards there is no play to place: nothing moves and input stays open.
    Array* hand = deck()->getDeckArry(CardBelongTo_PlayerHand);
    if (!hand || hand->count() < 3) return;
    // Cards the player had placed are taken back before the best play is sought. Devil cards are
    // parked far off the screen, so a chosen one flies in from there.
    forEachCard(deck()->getFullPlayerDeckArry(), [](CardObject* card) {
        card->resetCardBoardPos();
        if (card->isDevilCard() && card->getSprite()) card->getSprite()->setPosition(Vec2(2000, 2000));
    });
    RefPtr<Array> best = deck()->getBestPokerHand();
    if (!best || best->count() < 3) return;
    for (unsigned int i = 0; i < 3; ++i) {
        auto* card = dynamic_cast<CardObject*>(best->objectAtIndex(i));
        if (!card) continue;
        // The three cards fill row 2 from left to right: (0, 2), (1, 2) and (2, 2).
        card->cardBoardPos = Vec2(static_cast<float>(i), 2);
        SoundManager::sharedManager()->playsfx(SE_CardDrag);
        CardSprite* sprite = card->getSprite();
        if (!sprite) continue;
        sprite->setRotation(0);
        sprite->runAction(EaseIn::create(MoveTo::create(0.1f, getInterceptCardSlotPos(card->cardBoardPos)), kEaseRate));
        sprite->runAction(EaseIn::create(ScaleTo::create(0.1f, 1.0f), kEaseRate));
    }
    // The flights take 0.1 s, so the cards lie in their slots before the tips are set and the play
    // is sent.
    runLater(0.3f, [this] {
        setCardTips();
        sendCardForPlayer();
    });
    // Must follow the loop above: the chosen cards have their cells by then and are left out as
    // the rest of the fan closes up.
    setSortCardAnimForRemainDeck();
    // Blocks another press of this button, which tests the same flag above, while the play is
    // under way.
    isUsingSkill = true;
    isShowingDevilCard = false;
}
