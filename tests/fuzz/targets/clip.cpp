// Binary clip-animation files: the parse, then every animation built from it.
#include <vector>

#include "FuzzSupport.h"
#include "UIBase/CCMWFrameDataPool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::OneInput input;
    auto file = CCMWFrameDataPool::parse(std::vector<unsigned char>(data, data + size), "fuzz.mw");
    if (!file) return 0;
    for (int index = -1; index <= static_cast<int>(file->animations.size()); ++index) {
        CCMWFrameDataPool::getAnimationData(index, *file);
    }
    return 0;
}
