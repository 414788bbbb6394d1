#pragma once
#include <string>
#include <vector>

#include "base/Ref.h"
#include "base/RefPtr.h"
#include "sprites/SpriteFrame.h"

namespace engine {

// Frames shown one after another: each for delayPerUnit seconds, the whole
// run repeated `loops` times; the sprite may get its original frame back at the end.
class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops = 1);
    bool init() { return true; }

    void addSpriteFrame(SpriteFrame* frame);
    // Adds the frame-cache frame of that name; false and a log line when it is missing.
    bool addSpriteFrameWithName(const std::string& name);

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return _frames; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    void setDelayPerUnit(float delay) { _delayPerUnit = delay; }
    unsigned int getLoops() const { return _loops; }
    void setLoops(unsigned int loops) { _loops = loops; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    // One run of the frames, loops excluded.
    float getDuration() const { return _delayPerUnit * float(_frames.size()); }

private:
    std::vector<RefPtr<SpriteFrame>> _frames;
    float _delayPerUnit = 0;
    unsigned int _loops = 1;
    bool _restoreOriginalFrame = false;
};

}  // namespace engine
