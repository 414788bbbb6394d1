// Bitmap-font (.fnt) text: glyphs, kerning pairs, line height and page.
// Invariant: every number a read font answers is finite (a label lays its
// glyphs out with them).
#include <cmath>

#include "FuzzSupport.h"
#include "labels/BMFontConfiguration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::OneInput input;
    auto* config = engine::createAutoreleased<engine::BMFontConfiguration>();
    if (config->initWithText(fuzz::text(data, size), "/fonts/fuzz.fnt")) {
        if (const auto* glyph = config->glyph(U'A')) {
            fuzz::require(std::isfinite(glyph->xOffset) && std::isfinite(glyph->yOffset) && std::isfinite(glyph->xAdvance),
                          "a read glyph's numbers are finite");
        }
        fuzz::require(std::isfinite(config->kerning(U'A', U'V')) && std::isfinite(config->getLineHeight()) &&
                          std::isfinite(config->getBase()),
                      "a read font's numbers are finite");
    }
    return 0;
}
