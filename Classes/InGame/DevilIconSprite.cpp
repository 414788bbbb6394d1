/*
 * Shows one devil's battle icon and works out the damage figure on it. getDevilIconDamage combines
 * the card's attack with the round's percentages, and getTalentSkillBuff gives a separate
 * multiplier that is shown on its own label before being folded into the figure. Each count runs
 * from shownDamage to the new value, so the methods that roll the label depend on that field being
 * kept in step. resetDevilIconDamageLabel returns the round's factors to their starting values.
 * Labels and pictures come from the scene file and are tested before use.
 */
#include "InGame/DevilIconSprite.h"

#include <cmath>
#include <cstdio>

#include "Battle/Item.h"
#include "Core/GameAssert.h"
#include "Core/GameManager.h"
#include "Core/RollScore.h"
#include "Core/Utilities.h"
#include "Deck/CardObject.h"
#include "UIBase/SceneMember.h"
#include "actions/DelayTime.h"
#include "actions/EaseIn.h"
#include "actions/EaseOut.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/FadeTo.h"
#include "actions/RepeatForever.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "labels/LabelBMFont.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
constexpr const char* kSource = "Classes/InGame/DevilIconSprite";

#define ICON_MEMBER(field) SCENE_MEMBER(DevilIconSprite, field)
// onAssignCCBMemberVariable looks names up here, so a field a scene file should fill needs an
// entry.
const SceneMemberBinding<DevilIconSprite> kMembers[] = {
    ICON_MEMBER(devilIconEmptyBg), ICON_MEMBER(devilIconNode), ICON_MEMBER(devilIconBg), ICON_MEMBER(devilIcon),
    ICON_MEMBER(devilIconFrame), ICON_MEMBER(devilIconFrame_cooldown), ICON_MEMBER(devilIconSuit),
    ICON_MEMBER(devilIconDamageLabel), ICON_MEMBER(devilIconBuffNumLabel), ICON_MEMBER(devilCDLabel),
    ICON_MEMBER(devilIconInGameDetailNode), ICON_MEMBER(devilIconJailEffect), ICON_MEMBER(devilIconJailCntLabel),
};
#undef ICON_MEMBER

// Halves away from zero, as the attack rounds an icon's hit.
int roundedDamage(float value) { return static_cast<int>(std::lround(value)); }

std::string numbered(const char* format, int value)
{
    char text[64];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}
}  // namespace

DevilIconSprite* DevilIconSprite::devilIconSprite(SceneReader* reader) { return createWithReader<DevilIconSprite>(reader); }

DevilIconSprite::DevilIconSprite() : _specialAttackParam(ParamObject::create()) { preloadSpriteSheet("battle.plist"); }

DevilIconSprite::~DevilIconSprite()
{
    // The pulse from setDevilIconActiveAnim repeats without end, so it is stopped in case the
    // background outlives the icon.
    if (devilIconBg) devilIconBg->stopAllActions();
}

bool DevilIconSprite::onAssignCCBMemberVariable(Ref*, const char* memberName, Node* node)
{
    // Only Refused trips the assert; every other lookup result is accepted.
    GAME_ASSERT(bindNamedSceneMember(kMembers, this, memberName, node) != SceneMemberLookup::Refused, kSource);
    return true;
}

void DevilIconSprite::setDevilIcon(Item* item)
{
    if (!item) return;
    RefPtr<CardObject> card = CardObject::devilCard(item->itemID);
    // An item without a devil card uses picture number 4, giving
    // "battle_devilIcon_devilIconBg04.png".
    const int suit = card ? static_cast<int>(card->cardSuit) : 4;
    if (devilIconBg) devilIconBg->setDisplayFrameWithName(numbered("battle_devilIcon_devilIconBg%02d.png", suit));
    setSpritePicture(devilIcon.get(), downloadedCopyOrName(numbered("devilCard%04d.png", item->itemID)));
    if (devilIconSuit)
        devilIconSuit->setDisplayFrameWithName(numbered("battle_devilIcon_devilIconAttributeIcon%02d.png", suit));
    // Starts an empty list; resetDevilIconArry takes the nodes in it off their parents.
    devilIconArry = Array::create();
}

void DevilIconSprite::hideDevilIcon()
{
    if (devilIconEmptyBg) devilIconEmptyBg->setVisible(true);
    if (devilIconNode) devilIconNode->setVisible(false);
}

void DevilIconSprite::resetDevilIconDamageLabel()
{
    shownDamage = 0;
    skillAttackPercent = 100;
    // The only percentage that starts at 0: the damage stays 0 until something is absorbed, while
    // the other factors start neutral.
    absorbedPercent = 0;
    handPercent = 100;
    talentSkillFactor = 1.0f;
    if (devilIconDamageLabel) devilIconDamageLabel->setVisible(false);
    if (devilIconBuffNumLabel) devilIconBuffNumLabel->setVisible(false);
    // Brings back full opacity after setDevilIconDamageLabelAnim dimmed the label to 100.
    if (devilCDLabel) devilCDLabel->setOpacity(255);
    if (_specialAttackParam) _specialAttackParam->resetParam();
    resetDevilIconArry();
}

float DevilIconSprite::getDevilIconDamage() const
{
    // An id of 0 or less means there is no devil here, so no damage.
    if (devilId <= 0) return 0;
    // The first product in single precision, the rest in double, as the game has always counted.
    const float first = static_cast<float>(cardATK) * skillAttackPercent;
    // Attack 200 with skill 150, absorbed 50 and hand 120 goes 300, 150, 180.
    const double damage = static_cast<double>(first) / 100.0 * static_cast<double>(absorbedPercent) / 100.0 *
                          static_cast<double>(handPercent) / 100.0;
    return static_cast<float>(damage);
}

// talentSkillFactor is a plain multiplier and killBuffPercent a percentage: 1.5 and 120 give 1.8.
float DevilIconSprite::getTalentSkillBuff() const { return talentSkillFactor * killBuffPercent / 100.0f; }

// Returned unrounded; a base of 180 with a buff of 1.8 gives 324.
float DevilIconSprite::getDevilIconDamageWithTalentBuff() const { return getDevilIconDamage() * getTalentSkillBuff(); }

void DevilIconSprite::colourDamageLabel()
{
    if (!devilIconDamageLabel) return;
    // The label takes the colour of the devil card's suit; with any other suit it keeps the colour
    // it had.
    switch (GameManager::sharedManager()->getDevilCardSuit(devilId)) {
    case CardSuit_Club: devilIconDamageLabel->setColor(Color3B(0, 255, 0)); break;
    case CardSuit_Diamond: devilIconDamageLabel->setColor(Color3B(255, 255, 0)); break;
    case CardSuit_Heart: devilIconDamageLabel->setColor(Color3B(255, 0, 0)); break;
    case CardSuit_Spade: devilIconDamageLabel->setColor(Color3B(43, 138, 207)); break;
    default: break;
    }
}

void DevilIconSprite::rollDamageLabel(int to, float delay)
{
    if (!devilIconDamageLabel) return;
    // Counts from the figure last recorded in shownDamage, which this method reads but does not
    // update; that is left to the caller.
    FiniteTimeAction* roll = RollScore::create(0.4f, shownDamage, to, RollScoreType_Number, false);
    devilIconDamageLabel->runAction(delay > 0 ? Sequence::create(DelayTime::create(delay), roll) : roll);
}

void DevilIconSprite::setDevilIconDamageLabelAnim()
{
    // The figure without the talent buff, which setDevilIconbuffNumAddAnim adds later.
    showDamageRoll(roundedDamage(getDevilIconDamage()));
    // While the count runs the cooldown steps back.
    if (devilCDLabel) devilCDLabel->setOpacity(100);
}

void DevilIconSprite::setDevilIconDamageLabelAnim(int value) { showDamageRoll(value); }

void DevilIconSprite::showDamageRoll(int value)
{
    colourDamageLabel();
    if (devilIconDamageLabel) {
        devilIconDamageLabel->setVisible(true);
        // The swell and return take 0.4 s, the same as the count started below, and leave the
        // label at scale 0.54.
        devilIconDamageLabel->runAction(Sequence::create(EaseOut::create(ScaleTo::create(0.2f, 0.74f), 2),
                                                         EaseIn::create(ScaleTo::create(0.2f, 0.54f), 2)));
    }
    // Must come before shownDamage is set, or the count would start at its own target and not
    // move.
    rollDamageLabel(value, 0);
    shownDamage = value;
}

void DevilIconSprite::setDevilIconBuffNumAnim()
{
    if (!devilIconBuffNumLabel) return;
    // setDevilIconbuffNumAddAnim fades this label out, so its opacity has to be restored before it
    // is shown again.
    devilIconBuffNumLabel->setOpacity(255);
    char text[32];
    // Two decimals: a buff of 1.8 reads "x1.80".
    std::snprintf(text, sizeof(text), "x%.2f", getTalentSkillBuff());
    devilIconBuffNumLabel->setString(text);
    devilIconBuffNumLabel->setVisible(true);
    devilIconBuffNumLabel->runAction(Sequence::create(EaseOut::create(ScaleTo::create(0.2f, 0.4f), 2),
                                                      EaseIn::create(ScaleTo::create(0.2f, 0.3f), 2)));
}

void DevilIconSprite::setDevilIconbuffNumAddAnim()
{
    colourDamageLabel();
    if (devilIconBuffNumLabel) {
        // Runs together with the fade below: the label swells for 0.2 s while it vanishes, then
        // snaps back to its resting scale of 0.3 unseen.
        devilIconBuffNumLabel->runAction(
            Sequence::create(ScaleTo::create(0.2f, 0.4f), ScaleTo::create(0, 0.3f)));
        devilIconBuffNumLabel->runAction(FadeOut::create(0.2f));
    }
    // The folded value is shown only: the next roll starts from shownDamage.
    rollDamageLabel(roundedDamage(getDevilIconDamageWithTalentBuff()), 0.2f);
}

void DevilIconSprite::setDevilIconActiveAnim()
{
    if (!devilIconBg) return;
    // Clears an earlier pulse, so repeated calls do not stack several on the background.
    devilIconBg->stopAllActions();
    // One pulse lasts 1.6 s, down to opacity 50 and back to 255.
    devilIconBg->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0.8f, 50), FadeTo::create(0.8f, 255))));
}

void DevilIconSprite::setDevilIconCDLabel(int rounds)
{
    if (!devilCDLabel) return;
    devilCDLabel->setString(numbered("%d", rounds));
    devilCDLabel->setVisible(true);
}

void DevilIconSprite::setDevilIconCDLabelVisible(bool visible)
{
    if (devilCDLabel) devilCDLabel->setVisible(visible);
    // Hiding the label hides the cooldown frame too, but showing the label does not bring the
    // frame back.
    if (!visible && devilIconFrame_cooldown) devilIconFrame_cooldown->setVisible(false);
}

void DevilIconSprite::hideDevilIconInGameDetail()
{
    if (devilIconInGameDetailNode) devilIconInGameDetailNode->setVisible(false);
    // The cooldown label and frame are hidden separately from the detail node.
    setDevilIconCDLabelVisible(false);
}

void DevilIconSprite::setJailEffect(int rounds)
{
    if (devilIconJailEffect) {
        devilIconJailEffect->setVisible(true);
        // Opacity and scale are set before the actions start, so the effect always begins unseen
        // at double size, whatever an earlier run left. It is fully visible after 0.2 s and at
        // normal size after 0.5 s, as the two actions run side by side.
        devilIconJailEffect->setOpacity(0);
        devilIconJailEffect->setScale(2.0f);
        devilIconJailEffect->runAction(FadeIn::create(0.2f));
        devilIconJailEffect->runAction(ScaleTo::create(0.5f, 1.0f));
    }
    if (devilIconJailCntLabel) {
        devilIconJailCntLabel->setVisible(true);
        devilIconJailCntLabel->setString(numbered("%d", rounds));
        // Fades the count back in after hideJailEffect has taken it to opacity 0.
        devilIconJailCntLabel->runAction(FadeIn::create(0.2f));
        devilIconJailCntLabel->runAction(ScaleTo::create(0.5f, 1.0f));
    }
}

void DevilIconSprite::hideJailEffect()
{
    // Both nodes stay set as visible and only lose their opacity; the next setJailEffect fades
    // them in again.
    if (devilIconJailEffect) devilIconJailEffect->runAction(FadeOut::create(0.2f));
    if (devilIconJailCntLabel) devilIconJailCntLabel->runAction(FadeOut::create(0.2f));
}

void DevilIconSprite::resetDevilIconArry()
{
    if (!devilIconArry) return;
    // Takes the listed nodes off the screen and skips entries that are not nodes. The list is
    // emptied only after the loop, so it does not change while it is being walked.
    for (Ref* object : *devilIconArry)
        if (auto* node = dynamic_cast<Node*>(object)) node->removeFromParentAndCleanup(true);
    devilIconArry->removeAllObjects();
}
