// Picture decoding as the texture cache does it, on the raw bytes. Built once
// per format: FUZZ_SIGNATURE is put in front of inputs that lack it, so each
// target spends its time in its own decoder.
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "base/RefPtr.h"
#include "textures/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::OneInput input;
    static const unsigned char signature[] = FUZZ_SIGNATURE;
    std::vector<unsigned char> bytes(data, data + size);
    if (size < sizeof signature || std::memcmp(data, signature, sizeof signature) != 0) {
        bytes.insert(bytes.begin(), signature, signature + sizeof signature);
    }
    engine::RefPtr<engine::Image> image(engine::Image::create());
    if (image->initWithImageData(bytes.data(), bytes.size(), "fuzz")) {
        fuzz::require(image->getWidth() <= engine::Image::MAX_SIDE && image->getHeight() <= engine::Image::MAX_SIDE,
                      "a decoded picture is within the size limit");
        fuzz::require(image->getData().size() == size_t(image->getWidth()) * image->getHeight() * 4,
                      "a decoded picture holds its declared pixels");
    }
    return 0;
}
