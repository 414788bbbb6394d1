/*
 * Animates a number on a label: create() hands its arguments to init(), and each update() turns
 * the progress t into a value and writes it to the target. Bitmap and TTF labels are both served;
 * on another target update() returns early, without text or sound. clone() passes on the settings
 * only, so the copy's tick count starts at zero.
 */
#include "Core/RollScore.h"

#include <cstdio>

#include "Core/SoundManager.h"
#include "base/Log.h"
#include "labels/LabelBMFont.h"
#include "labels/LabelTTF.h"

RollScore* RollScore::create(float duration, int from, int to, RollScoreType type, bool sound)
{
    return engine::createAutoreleased<RollScore>(duration, from, to, type, sound);
}

bool RollScore::init(float duration, int from, int to, RollScoreType type, bool sound)
{
    _from = static_cast<float>(from);
    _to = static_cast<float>(to);
    _type = type;
    _sound = sound;
    return initWithDuration(duration);
}

RollScore* RollScore::clone() const
{
    return create(_duration, static_cast<int>(_from), static_cast<int>(_to), _type, _sound);
}

void RollScore::update(float t)
{
    auto* bitmapLabel = dynamic_cast<engine::LabelBMFont*>(_target);
    auto* ttfLabel = dynamic_cast<engine::LabelTTF*>(_target);
    if (!bitmapLabel && !ttfLabel) return;
    // The cast drops the fraction: from 10 to 15 at t = 0.5 gives 12.5, shown as 12.
    int value = static_cast<int>(_from + (_to - _from) * t);
    char text[32];
    if (_type == RollScoreType_Percent) {
        std::snprintf(text, sizeof(text), "x%d%%", value);
    } else {
        std::snprintf(text, sizeof(text), "%d", value);
    }
    if (bitmapLabel) bitmapLabel->setString(text);
    if (ttfLabel) {
        ttfLabel->setString(text);
        if (_type != RollScoreType_Percent) engine::log("score: %d", value);
    }
    if (_sound) {
        if (_updateCount % 2 == 0) SoundManager::sharedManager()->playsfx(SE_NumberIncrease);
        ++_updateCount;
    }
}
