/*
 * Shows an animation's frames on a sprite by turning the action's progress into a frame index.
 * Starting resets the index and may save the sprite's picture, update swaps frames, and stop puts
 * the saved picture back.
 */
#include "sprites/Animate.h"

#include <algorithm>
#include <cmath>

#include "sprites/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation)
{
    auto* animate = new Animate();
    if (animate->initWithAnimation(animation)) return static_cast<Animate*>(animate->autorelease());
    delete animate;
    return nullptr;
}

bool Animate::initWithAnimation(Animation* animation)
{
    if (!animation) return false;
    _animation = animation;
    // Zero loops count as one. The length is fixed here: four frames at 0.1 with two loops last
    // 0.8 seconds, even if the animation is changed later.
    return initWithDuration(animation->getDuration() * float(std::max(1u, animation->getLoops())));
}

// The copy shares the same Animation object.
Animate* Animate::clone() const
{
    return create(_animation.get());
}

Animate* Animate::reverse() const
{
    std::vector<SpriteFrame*> frames;
    for (auto it = _animation->getFrames().rbegin(); it != _animation->getFrames().rend(); ++it) frames.push_back(it->get());
    Animation* reversed = Animation::createWithSpriteFrames(frames, _animation->getDelayPerUnit(), _animation->getLoops());
    // createWithSpriteFrames does not take this flag, so it is carried over separately.
    reversed->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return create(reversed);
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _shownIndex = -1;
    _originalFrame = nullptr;
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (sprite && _animation->getRestoreOriginalFrame()) _originalFrame = sprite->displayFrame();
}

void Animate::update(float t)
{
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    const auto& frames = _animation->getFrames();
    if (!sprite || frames.empty()) return;
    const float loops = float(std::max(1u, _animation->getLoops()));
    float within = t * loops;
    // At the very end the fraction would be 0 and show the first frame again, hence the fixed 1.
    // With four frames and two loops, t = 0.625 gives 1.25, then 0.25, so frame 1.
    if (t < 1.0f) within -= std::floor(within);
    else within = 1.0f;
    const int count = int(frames.size());
    const int index = std::min(count - 1, int(within * float(count)));
    // The sprite is touched just when the index changes.
    if (index != _shownIndex) {
        sprite->setDisplayFrame(frames[size_t(index)].get());
        _shownIndex = index;
    }
}

void Animate::stop()
{
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    if (sprite && _originalFrame) sprite->setDisplayFrame(_originalFrame.get());
    _originalFrame = nullptr;
    ActionInterval::stop();
}

}  // namespace engine
