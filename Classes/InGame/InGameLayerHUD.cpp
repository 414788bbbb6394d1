// The battle's head-up display: HP bars and labels, the element badge, the
// gold, reward and wave labels, the escape countdown and the four status
// icons of the devil's debuffs.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Battle/DevilSkill.h"
#include "Battle/PlayerDevil.h"
#include "Battle/PlayerMain.h"
#include "Core/GameManager.h"
#include "Core/RollScore.h"
#include "InGame/InGameLayer.h"
#include "actions/EaseOut.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/FadeTo.h"
#include "actions/ProgressTo.h"
#include "actions/RepeatForever.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "base/Array.h"
#include "effects/ProgressTimer.h"
#include "labels/LabelBMFont.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
// Shows the state of the hero and the devil on the battle screen, mostly from what GameManager
// holds. The two HP methods share hpBarsOf, which turns a combatant into three coloured bars and a
// label; the colour follows the HP left, and the three bars are driven to the same length. Status
// icons live in numbered slots: statIconType holds the debuff of each slot, with -1 for a free
// one, and the slot number is also the icon's tag under stateIconNode. A new debuff takes the
// first free slot, and hiding one closes the gap it leaves.
enum BarColour { Bar_Green = 0, Bar_Yellow = 1, Bar_Red = 2 };
constexpr int kRoundsLabelTag = 0;
constexpr int kOverlayTag = 1;
// Round counts above this never run out and show as "∞".
constexpr int kEndlessRounds = 998;

PlayerMain* gameHero() { return GameManager::sharedManager()->getPlayer(); }
PlayerDevil* gameDevil() { return GameManager::sharedManager()->getDevil(); }

// "current/maximum"; every hit rewrites it, so no printf.
std::string hpText(int current, int maximum)
{
    return std::to_string(current) + "/" + std::to_string(maximum);
}

std::string roundsText(int rounds) { return rounds > kEndlessRounds ? "∞" : std::to_string(rounds); }

// Reads back what roundsText wrote. The endless sign becomes 999, which lies above kEndlessRounds
// and so prints as the same sign again when hideStatNode moves an icon.
int roundsOfText(const std::string& text) { return text == "∞" ? 999 : std::atoi(text.c_str()); }

const char* elementBadgeOf(AttributeType element)
{
    switch (element) {
    case AttributeType_Thunder: return "battle_devil_element_04.png";
    case AttributeType_Wood: return "battle_devil_element_03.png";
    case AttributeType_Fire: return "battle_devil_element_01.png";
    case AttributeType_Water: return "battle_devil_element_02.png";
    default: return nullptr;
    }
}

const char* statusIconOf(int debuffType)
{
    switch (debuffType) {
    case DebuffType_NerfATK: return "battle_inGameDevilBreakSwordIcon.png";
    case DebuffType_NerfDEF: return "battle_inGameDevilBreakShieldIcon.png";
    case DebuffType_Freeze: return "battle_inGameDevilTimeIcon.png";
    case DebuffType_Poison: return "battle_inGameDevilPoisonIcon.png";
    default: return nullptr;
    }
}

// Gives null for a missing icon, a missing child or a child that is no LabelBMFont, so callers
// test the result.
LabelBMFont* roundsLabelOf(Node* icon) { return icon ? dynamic_cast<LabelBMFont*>(icon->getChildByTag(kRoundsLabelTag)) : nullptr; }
Node* overlayOf(Node* icon) { return icon ? icon->getChildByTag(kOverlayTag) : nullptr; }
}  // namespace

// Matches by identity against the current hero and devil. For another player, or null, it returns
// false and leaves the set untouched, and both callers then change nothing on screen.
bool InGameLayer::hpBarsOf(Player* player, HPBarSet& set) const
{
    if (player && player == gameHero()) {
        set = {{playerHPBarGreen, playerHPBarYellow, playerHPBarRed}, playerHPLabel.get()};
        return true;
    }
    if (player && player == gameDevil()) {
        set = {{devilHPBarGreen, devilHPBarYellow, devilHPBarRed}, devilHPLabel.get()};
        return true;
    }
    return false;
}

void InGameLayer::setHPBar(Player* player, float fraction)
{
    HPBarSet set;
    if (!hpBarsOf(player, set)) return;
    ProgressTimer** bars = set.bars;
    int shownHP = player->getCurHP();
    auto* devil = dynamic_cast<PlayerDevil*>(player);
    // A beaten treasure devil keeps a one-HP sliver; a combatant without HP shows an empty bar.
    if (devil && devil->isTreasureAlpaca() && shownHP <= 0) {
        // With 200 maximum HP the fraction becomes 1/200 = 0.005, which is 0.5 percent on the red
        // bar, and the label reads "1/200".
        shownHP = 1;
        fraction = player->getMaxHP() > 0 ? 1.0f / static_cast<float>(player->getMaxHP()) : 0.0f;
    }
    if (player->getMaxHP() <= 0) fraction = 0;
    if (set.label) set.label->setString(hpText(shownHP, player->getMaxHP()));
    // Progress still running from the last hit has to stop, or two ProgressTo actions would pull
    // one bar towards different lengths.
    for (int colour = Bar_Green; colour <= Bar_Red; ++colour)
        if (bars[colour]) bars[colour]->stopAllActions();
    float percent = fraction * 100.0f;
    // The limits are exclusive: exactly 50 percent is already yellow and exactly 20 percent is
    // red.
    const int picked = percent > 50 ? Bar_Green : percent > 20 ? Bar_Yellow : Bar_Red;
    // Opacity 0 marks a bar that is not showing, so the cross-fade runs when the colour changes
    // and is skipped when a hit stays within the same colour.
    if (bars[picked] && bars[picked]->getOpacity() == 0) {
        bars[picked]->runAction(FadeIn::create(0.2f));
        if (picked == Bar_Red)
            bars[picked]->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0.5f, 100), FadeTo::create(0.5f, 255))));
        for (int colour = Bar_Green; colour <= Bar_Red; ++colour)
            if (colour != picked && bars[colour] && bars[colour]->getOpacity() != 0) bars[colour]->runAction(FadeOut::create(0.2f));
    }
    // Full health uses the same target as restoreFullHPBar, so the comparison below finds a bar
    // already filled by it unchanged.
    if (percent == 100.0f) percent = kFullBarPercent;
    // The hidden bars move too, so a later change of colour fades in a bar that already has the
    // right length.
    for (int colour = Bar_Green; colour <= Bar_Red; ++colour)
        if (bars[colour] && bars[colour]->getPercentage() != percent) bars[colour]->runAction(ProgressTo::create(0.2f, percent));
}

// The bars run to full whatever the HP is, while the label prints the current HP. The HP must
// therefore be restored before the call, as revivePlayer does.
void InGameLayer::restoreFullHPBar(Player* player)
{
    HPBarSet set;
    if (!hpBarsOf(player, set)) return;
    if (set.label) set.label->setString(hpText(player->getCurHP(), player->getMaxHP()));
    if (player == gameDevil() && devilTypeBar) {
        const AttributeType element = GameManager::sharedManager()->getAttributeTypeFromDevilID(gameDevil()->getDevilID());
        if (const char* badge = elementBadgeOf(element)) devilTypeBar->setDisplayFrameWithName(badge);
        devilTypeBar->setOpacity(0);
        devilTypeBar->runAction(FadeIn::create(0.2f));
    }
    for (int colour = Bar_Green; colour <= Bar_Red; ++colour) {
        ProgressTimer* bar = set.bars[colour];
        if (!bar) continue;
        // This also ends the red bar's endless pulse, which would otherwise keep overwriting the
        // opacity set next.
        bar->stopAllActions();
        bar->setOpacity(colour == Bar_Green ? 255 : 0);
        bar->runAction(EaseOut::create(ProgressTo::create(1.0f, kFullBarPercent), 2));
    }
}

void InGameLayer::hideDevilTypeBar()
{
    if (devilTypeBar) devilTypeBar->runAction(FadeOut::create(0.2f));
}

void InGameLayer::upatePlayerGoldAndRewardLabel()
{
    GameManager* game = GameManager::sharedManager();
    if (playerGoldLabel) {
        // The roll starts from the number the label shows now; text that does not begin with a
        // number counts as 0.
        const int shown = std::atoi(playerGoldLabel->getString().c_str());
        playerGoldLabel->runAction(RollScore::create(0.4f, shown, game->_earnedGold, RollScoreType_Number, false));
    }
    if (playerRewardLabel) playerRewardLabel->setString(std::to_string(game->_rewardItemCount));
}

// With 4 basic devils, 1 boss and 2 beaten, the label reads "Wave 3/5". Once 5 are beaten nothing
// is written, so the last wave stays on show instead of "6/5".
void InGameLayer::updateDevilCntLabel()
{
    GameManager* game = GameManager::sharedManager();
    Array* bosses = game->getLevelDataBossList();
    const int total = game->getLevelBasicDevilCnt() + (bosses ? static_cast<int>(bosses->count()) : 0);
    const int killed = game->_devilDoneCount;
    if (!devilCntLabel || killed >= total) return;
    char text[32];
    std::snprintf(text, sizeof(text), "Wave %d/%d", killed + 1, total);
    devilCntLabel->setString(text);
}

void InGameLayer::updateDevilAttackCD()
{
    PlayerDevil* devil = gameDevil();
    // The countdown depends on the skill at index 0 alone, and the count is checked before that
    // index is used.
    DevilSkill* first = devil->getDevilSkillArry() && devil->getDevilSkillArry()->count() > 0 ? devil->getDevilSkill(0) : nullptr;
    if (!first || first->getDevilSkillType() != DevilSkillType_Escape) return;
    char text[64];
    std::snprintf(text, sizeof(text), "%d回合後逃跑", devil->getAttackCD());
    addGeneralDebuffEffect(text);
}

// ---- status icons

Sprite* InGameLayer::getStatIconByType(int debuffType) const
{
    // The lowest matching slot wins. Asked for -1, the same search finds the first free slot,
    // which is how getEmptyStatIcon works.
    for (int slot = 0; slot < STATE_SLOT_COUNT; ++slot)
        if (statIconType[slot] == debuffType && stateIconNode)
            return dynamic_cast<Sprite*>(stateIconNode->getChildByTag(slot));
    return nullptr;
}

Sprite* InGameLayer::getEmptyStatIcon() const { return getStatIconByType(-1); }

// When no slot is free the debuff simply gets no icon.
void InGameLayer::setStatNode(int debuffType, int rounds)
{
    Sprite* icon = getEmptyStatIcon();
    if (!icon) return;
    // A dead devil gets no new icon.
    if (gameDevil()->getCurHP() <= 0) return;
    showStatIcon(icon->getTag(), debuffType, rounds);
}

// Brings a slot to its fully shown state whatever it held before: emptyStatSlot and
// setDisableStatNode leave the label at opacity 0, and the latter also leaves the overlay pulsing,
// so both are reset here.
void InGameLayer::showStatIcon(int slot, int debuffType, int rounds)
{
    auto* icon = stateIconNode ? dynamic_cast<Sprite*>(stateIconNode->getChildByTag(slot)) : nullptr;
    if (!icon) return;
    statIconType[slot] = debuffType;
    icon->stopAllActions();
    // A type without a picture keeps the frame the icon had.
    if (const char* frame = statusIconOf(debuffType)) icon->setDisplayFrameWithName(frame);
    icon->setOpacity(255);
    icon->runAction(Sequence::create(ScaleTo::create(0.2f, 1.0f), ScaleTo::create(0.2f, 0.8f)));
    if (LabelBMFont* label = roundsLabelOf(icon)) {
        label->stopAllActions();
        label->setOpacity(255);
        label->setString(roundsText(rounds));
    }
    if (Node* overlay = overlayOf(icon)) {
        overlay->stopAllActions();
        overlay->setOpacity(0);
    }
}

void InGameLayer::updateStatNode(int debuffType, int rounds)
{
    if (LabelBMFont* label = roundsLabelOf(getStatIconByType(debuffType))) label->setString(roundsText(rounds));
}

// The slot keeps its type, so the icon can still be found and stays occupied until hideStatNode or
// hideAllStateNode frees it.
void InGameLayer::setDisableStatNode(int debuffType)
{
    Sprite* icon = getStatIconByType(debuffType);
    if (!icon) return;
    if (Node* overlay = overlayOf(icon)) {
        overlay->setOpacity(0);
        overlay->runAction(RepeatForever::create(Sequence::create(FadeIn::create(2), FadeOut::create(2))));
    }
    if (LabelBMFont* label = roundsLabelOf(icon)) label->setOpacity(0);
}

// The slot must lie in 0 to STATE_SLOT_COUNT - 1. Its type is cleared before the node is looked
// up, so the slot becomes free even when it has no icon.
void InGameLayer::emptyStatSlot(int slot)
{
    statIconType[slot] = -1;
    Node* icon = stateIconNode ? stateIconNode->getChildByTag(slot) : nullptr;
    if (!icon) return;
    icon->setOpacity(0);
    if (LabelBMFont* label = roundsLabelOf(icon)) label->setOpacity(0);
    if (Node* overlay = overlayOf(icon)) {
        overlay->stopAllActions();
        overlay->setOpacity(0);
    }
}

void InGameLayer::hideStatNode(int debuffType)
{
    for (int slot = 0; slot < STATE_SLOT_COUNT; ++slot)
        if (statIconType[slot] == debuffType) emptyStatSlot(slot);
    // The icons left close up, keeping their order and their rounds.
    for (int slot = 1; slot < STATE_SLOT_COUNT; ++slot) {
        if (statIconType[slot] == -1) continue;
        // Walking upwards keeps the order. If A is hidden from A, B, C, then B moves to slot 0 and
        // frees slot 1, and C moves into slot 1.
        int free = -1;
        for (int lower = 0; lower < slot && free < 0; ++lower)
            if (statIconType[lower] == -1) free = lower;
        if (free < 0) continue;
        const int type = statIconType[slot];
        LabelBMFont* label = roundsLabelOf(stateIconNode ? stateIconNode->getChildByTag(slot) : nullptr);
        // The round count of a moved icon is taken from its old label's text; without a label it
        // becomes 0.
        const int rounds = label ? roundsOfText(label->getString()) : 0;
        showStatIcon(free, type, rounds);
        emptyStatSlot(slot);
    }
}

void InGameLayer::hideAllStateNode()
{
    for (int slot = 0; slot < STATE_SLOT_COUNT; ++slot) emptyStatSlot(slot);
}
