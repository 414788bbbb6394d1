// Property lists: the engine's reader (general data, sheets, particles and
// patched copies all come through it), and its writer on what it read.
#include "FuzzSupport.h"
#include "base/Ref.h"
#include "platform/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::OneInput input;
    engine::Ref* root = engine::PropertyList::parse(fuzz::text(data, size), "fuzz");
    std::string written;
    if (root && engine::PropertyList::serialize(root, written)) {
        // What it writes of a list it read reads back into the same text.
        std::string again;
        engine::Ref* back = engine::PropertyList::parse(written, "fuzz-written");
        fuzz::require(back && engine::PropertyList::serialize(back, again) && again == written,
                      "a written property list reads back into the same text");
    }
    return 0;
}
