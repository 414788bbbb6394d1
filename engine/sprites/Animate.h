#pragma once
#include "actions/Action.h"
#include "base/RefPtr.h"
#include "sprites/Animation.h"

namespace engine {

// Runs an Animation on a Sprite target: frame i shows from i × delay on; the
// duration is frames × delay × loops. A target that is not a sprite is left alone.
class Animate : public ActionInterval {
public:
    // Null for a null animation.
    static Animate* create(Animation* animation);
    bool init() { return true; }
    bool initWithAnimation(Animation* animation);

    Animation* getAnimation() const { return _animation.get(); }

    Animate* clone() const override;
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    RefPtr<Animation> _animation;
    RefPtr<SpriteFrame> _originalFrame;
    int _shownIndex = -1;
};

}  // namespace engine
