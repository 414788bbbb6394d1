// GameEndLayer: the EXP bar. The segments are worked out from the EXP and
// level before and after the battle on the player EXP curve, one per level
// touched, and played one after another: the bar fills from the segment's
// start to its end percentage (a full bar in 0.5 s) while the EXP and level
// roll, and a segment that crosses a level pulses the level-up badge.
#include <cstdio>
#include <cstdlib>

#include "Core/GameManager.h"
#include "Core/RollScore.h"
#include "Core/SoundManager.h"
#include "Core/Utilities.h"
#include "InGame/GameEndLayer.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/EaseInOut.h"
#include "actions/FadeIn.h"
#include "actions/ProgressFromTo.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "base/Dictionary.h"
#include "base/String.h"
#include "effects/ProgressTimer.h"
#include "labels/LabelBMFont.h"
#include "labels/LabelTTF.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {

// Turns the EXP gained in a battle into a queue of bar fills and plays it to its end.
// createLevelUpAnimationArray has to run first: it leaves one dictionary of texts per level in
// levelUpAnimArray. Each call of setPlayerLevelUpAnim takes one dictionary off the front, and
// playSegment sets the labels, starts the fill and puts the next call behind it. The queue so
// empties itself, and an empty or missing queue opens the reward board. Without an expBar the
// layer waits out the same time, so the chain goes on either way.
struct Segment {
    int startExp, endExp, startLevel, endLevel;
    float startPct, endPct;
};

std::string formatted(const char* format, double value)
{
    // The largest float printed with "%f" has 39 digits before the point and six after it, so 64
    // characters hold any percentage passed in.
    char text[64];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

// The keys and the text form have to match what playSegment reads back; a percentage keeps six
// decimals on the way.
Dictionary* dictionaryOf(const Segment& s)
{
    Dictionary* dict = Dictionary::create();
    dict->setObject(String::create(std::to_string(s.startExp)), "startExpStr");
    dict->setObject(String::create(std::to_string(s.endExp)), "endExpStr");
    dict->setObject(String::create(std::to_string(s.startLevel)), "startLevelStr");
    dict->setObject(String::create(std::to_string(s.endLevel)), "endLevelStr");
    dict->setObject(String::create(formatted("%f", s.startPct)), "startPercentageStr");
    dict->setObject(String::create(formatted("%f", s.endPct)), "endPercentageStr");
    return dict;
}

double decimalOf(Dictionary* dict, const char* key) { return std::atof(dict->valueForKey(key)->getCString()); }

// Percent of the span in single precision; a span of zero (a one-rank curve,
// or two equal neighbouring values) counts as a full bar.
float percentOf(int exp, int start, int end)
{
    if (end <= start) return 100.0f;
    // The result is not clamped: on a span from 100 to 300, an EXP of 50 gives -25 and one of 400
    // gives 150. The segment builder limits the values afterwards.
    return static_cast<float>(exactDifference(exp, start)) / static_cast<float>(exactDifference(end, start)) * 100.0f;
}

void fadeInWhenHidden(Node* guide, Node* label)
{
    // The guide's opacity decides for both nodes. Once it has faded in, later segments leave the
    // pair alone, and without a guide the label is not faded in either.
    if (!guide || guide->getOpacity() != 0) return;
    guide->runAction(FadeIn::create(0.2f));
    if (label) label->runAction(FadeIn::create(0.2f));
}

void setNumber(LabelTTF* label, int value)
{
    if (label) label->setString(std::to_string(value));
}

void roll(LabelTTF* label, float seconds, int from, int to)
{
    if (!label) return;
    // A roll still running would go on writing its own numbers over the new one, so it is stopped
    // first.
    label->stopAllActions();
    label->runAction(Sequence::create(DelayTime::create(0), RollScore::create(seconds, from, to, RollScoreType_Number, true)));
}

}  // namespace

int GameEndLayer::expCurve(int n)
{
    if (n < 0) return 0;
    Dictionary* basic = GameManager::sharedManager()->getPlayerBasicDataDict();
    // A missing dictionary makes all three curve parameters 0, and atoi also reads text that is no
    // number as 0.
    auto number = [basic](const char* key) { return basic ? std::atoi(basic->valueForKey(key)->getCString()) : 0; };
    return toIntSafely(GameManager::powerCurve(number("minEXP"), number("maxEXP"), number("playerMaxRank") - 1, n));
}

void GameEndLayer::createLevelUpAnimationArray()
{
    PlayerData* profile = GameManager::sharedManager()->getPlayerData();
    const int x0 = profile->getPrePlayerExp();
    const int x1 = profile->getPlayerExp();
    const int levelAfter = profile->getPlayerLevel();
    levelUpAnimArray = Array::create();
    // Level L spans expCurve(L - 2) to expCurve(L - 1), and level 1 starts at 0. With curve values
    // 100 and 300, going from 50 EXP at level 1 to 200 EXP at level 2 gives two segments: level 1
    // fills from 50 to 100 percent, level 2 from 0 to 50.
    for (int level = profile->getPrePlayerLevel();; ++level) {
        const int start = level <= 1 ? 0 : expCurve(level - 2);
        const int end = expCurve(level - 1);
        // Both percentages come from the EXP of the whole battle, so they can lie outside this
        // level: in the example above, level 1 would end at 200 percent and level 2 would start at
        // -25 without the limits below.
        Segment s{x0, x1, level, level, percentOf(x0, start, end), percentOf(x1, start, end)};
        if (s.endPct > 100.0f) s.endPct = 100.0f;
        if (s.startPct < 0) s.startPct = 0;
        if (s.endPct < 0) s.endPct = 0;
        if (s.endPct >= 100.0f) s.endPct = 100.0f;
        // The bar never runs backwards: an end below the start is raised to the start.
        if (s.endPct < s.startPct) s.endPct = s.startPct;
        // No segment goes past the level the battle ended on, whatever the curve's data say.
        const bool crosses = x1 >= end && level < levelAfter;
        if (crosses) {
            s.endLevel = level + 1;
            s.endExp = end;
            levelledUp = true;
        }
        levelUpAnimArray->addObject(dictionaryOf(s));
        // The segment that crosses no level is the last one. Since crossing needs a level below
        // levelAfter, the loop ends there at the latest, and the queue gets at least one segment
        // even when no EXP was won.
        if (!crosses) break;
    }
}

void GameEndLayer::setPlayerLevelUpAnim()
{
    if (!levelUpAnimArray || levelUpAnimArray->count() == 0) {
        showRewardBoard();
        return;
    }
    // The reference is taken before the removal, because the array may be the dictionary's only
    // other holder. Removing it before it plays lets the callback at its end find the next segment
    // in front.
    RefPtr<Dictionary> segment = dynamic_cast<Dictionary*>(levelUpAnimArray->objectAtIndex(0));
    levelUpAnimArray->removeObjectAtIndex(0);
    // An entry that is no dictionary is skipped; each such call has already removed one entry, so
    // the recursion ends.
    if (segment) playSegment(segment.get());
    else setPlayerLevelUpAnim();
}

void GameEndLayer::playSegment(Dictionary* segment)
{
    const int startExp = integerOf(segment, "startExpStr");
    const int endExp = integerOf(segment, "endExpStr");
    const int startLevel = integerOf(segment, "startLevelStr");
    const int endLevel = integerOf(segment, "endLevelStr");
    const float startPct = static_cast<float>(decimalOf(segment, "startPercentageStr"));
    const double endPct = decimalOf(segment, "endPercentageStr");
    // The time follows the end percentage, not the distance covered: a fill from 40 to 50 takes
    // 0.25 s, just as one from 0 to 50 does.
    const float seconds = static_cast<float>(endPct * kFullBarSeconds / 100.0);

    setNumber(heroEXPLabel.get(), startExp);
    setNumber(heroLevelLabel.get(), startLevel);
    // This number shows the level reached after the battle from the first segment on, while
    // heroLevelLabel rolls up level by level.
    if (curLevelNumber) curLevelNumber->setString(std::to_string(GameManager::sharedManager()->getPlayerData()->getPlayerLevel()));
    FiniteTimeAction* next = CallFunc::create([this] { setPlayerLevelUpAnim(); });
    if (expBar) {
        // The start has to be set before the action is built, since the action takes its starting
        // value from getPercentage.
        expBar->setPercentage(startPct);
        expBar->stopAllActions();
        expBar->runAction(Sequence::create(
            EaseInOut::create(ProgressFromTo::create(seconds, expBar->getPercentage(), static_cast<float>(endPct)), 2.0f),
            next));
    } else {
        runAction(Sequence::create(DelayTime::create(seconds), next));
    }
    roll(heroEXPLabel.get(), seconds, startExp, endExp);
    roll(heroLevelLabel.get(), seconds, startLevel, endLevel);
    showCostAndStamina(startLevel, endLevel);
    if (startLevel != endLevel) pulseLevelUpBadge();
}

// The cost shows the start level's limit, the stamina the end level's; both
// add labels what the level brings ("0" within a level).
void GameEndLayer::showCostAndStamina(int startLevel, int endLevel)
{
    GameManager* game = GameManager::sharedManager();
    const int startCost = game->getPlayerCostByCaculation(startLevel);
    setNumber(heroCostLabel.get(), startCost);
    setNumber(heroAddCostLabel.get(), game->getPlayerCostByCaculation(endLevel) - startCost);
    fadeInWhenHidden(heroCostArrowSprite.get(), heroAddCostLabel.get());
    const int endStamina = game->getPlayerSTAByCaculation(endLevel);
    setNumber(heroSTALabel.get(), endStamina);
    setNumber(heroAddSTALabel.get(), endStamina - game->getPlayerSTAByCaculation(startLevel));
    fadeInWhenHidden(heroSTAArrowSprite.get(), heroAddSTALabel.get());
}

void GameEndLayer::pulseLevelUpBadge()
{
    if (levelUpSprite) {
        levelUpSprite->stopAllActions();
        levelUpSprite->setVisible(true);
        if (levelUpSprite->getOpacity() == 0) levelUpSprite->runAction(FadeIn::create(0.2f));
        // The scale read here is taken as the resting one. That holds because a pulse lasts 0.4 s
        // and a segment that crosses a level lasts at least 0.5 s; with a full bar under 0.4 s, a
        // pulse could be cut short and the badge would stay enlarged.
        const float scale = levelUpSprite->getScale();
        levelUpSprite->runAction(Sequence::create(ScaleTo::create(0.2f, scale + 0.2f), ScaleTo::create(0.2f, scale)));
    }
    SoundManager::sharedManager()->playsfx(SE_LevelUp);
}
