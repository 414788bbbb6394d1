// Bitmap-font (.fnt) text: glyphs, kerning pairs, line height and page.
#include "FuzzSupport.h"
#include "labels/BMFontConfiguration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::OneInput input;
    auto* config = engine::createAutoreleased<engine::BMFontConfiguration>();
    if (config->initWithText(fuzz::text(data, size), "/fonts/fuzz.fnt")) {
        config->glyph(U'A');
        config->kerning(U'A', U'V');
    }
    return 0;
}
