// Binary clip-animation files: the parse, then every animation built from
// it. Invariant: each animation of a parsed file builds, with one frame for
// each entry of its frame range, and an index outside the file builds none.
#include <vector>

#include "FuzzSupport.h"
#include "UIBase/CCMWFrameDataPool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::OneInput input;
    auto file = CCMWFrameDataPool::parse(std::vector<unsigned char>(data, data + size), "fuzz.mw");
    if (!file) return 0;
    const int count = static_cast<int>(file->animations.size());
    fuzz::require(!CCMWFrameDataPool::getAnimationData(-1, *file) && !CCMWFrameDataPool::getAnimationData(count, *file),
                  "an index outside the file builds no animation");
    for (int index = 0; index < count; ++index) {
        auto animation = CCMWFrameDataPool::getAnimationData(index, *file);
        const auto& range = file->animations[size_t(index)];
        const size_t frames = range.last >= range.first ? size_t(range.last - range.first + 1) : 0;
        fuzz::require(animation && animation->frames.size() == frames,
                      "an animation of the file builds one frame for each entry of its range");
    }
    return 0;
}
