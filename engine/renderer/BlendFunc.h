#pragma once

namespace engine {

// A blend function as the two GL factor enums (source, destination). Every
// texel and vertex colour the renderer draws is premultiplied by its alpha,
// so "normal" blending is (ONE, ONE_MINUS_SRC_ALPHA) and additive is (ONE, ONE).
// Factors written for straight colours (a particle file's SRC_ALPHA source)
// are turned into their premultiplied form when drawn.
struct BlendFunc {
    unsigned int src = ONE;
    unsigned int dst = ONE_MINUS_SRC_ALPHA;

    static constexpr unsigned int ZERO = 0, ONE = 1, SRC_COLOR = 0x0300, ONE_MINUS_SRC_COLOR = 0x0301,
                                  SRC_ALPHA = 0x0302, ONE_MINUS_SRC_ALPHA = 0x0303, DST_ALPHA = 0x0304,
                                  ONE_MINUS_DST_ALPHA = 0x0305, DST_COLOR = 0x0306, ONE_MINUS_DST_COLOR = 0x0307;

    static constexpr BlendFunc normal() { return {ONE, ONE_MINUS_SRC_ALPHA}; }
    static constexpr BlendFunc additive() { return {ONE, ONE}; }

    // The same blend for premultiplied colours: a SRC_ALPHA source becomes ONE.
    constexpr BlendFunc premultiplied() const { return {src == SRC_ALPHA ? ONE : src, dst}; }
    // Whether a factor is one GL knows (files name factors by number).
    static constexpr bool isFactor(unsigned int value)
    {
        return value == ZERO || value == ONE || (value >= SRC_COLOR && value <= ONE_MINUS_DST_COLOR);
    }
    constexpr bool operator==(const BlendFunc& other) const { return src == other.src && dst == other.dst; }
};

}  // namespace engine
