// Rows of 32-bit pixels blended straight into a software target, for the software renderer's
// commonest draws (pictures a texel to a pixel, solid rectangles). SDL's own blitters take a slow
// generic path as soon as a picture is tinted or faded; these take every case at the same speed.
//
// Pixels are four bytes with the alpha in the fourth byte (bits 24-31); the other three bytes are
// colour channels in any order, the same order in source and target. Colours are straight alpha,
// blended "over": out = src * a + dst * (1 - a), out alpha = a + dst alpha * (1 - a), where a is the
// source alpha times the draw's alpha, and each channel is rounded to the nearest value.
#pragma once

#include <cstdint>

namespace engine::pixelblend {

// What every source pixel is multiplied by, byte for byte (the fourth byte is the draw's alpha).
struct Tint {
    uint8_t lanes[4] = {255, 255, 255, 255};
    bool plain() const { return lanes[0] == 255 && lanes[1] == 255 && lanes[2] == 255 && lanes[3] == 255; }
};

// Blends `count` source pixels, tinted, over `dst`; `reversed` walks the source backwards from `src`
// (a picture mirrored left to right).
void blendRow(uint32_t* dst, const uint32_t* src, int count, const Tint& tint, bool reversed = false);

// Blends one colour (bytes in the target's order, the fourth its alpha) over `count` pixels.
void fillRow(uint32_t* dst, int count, const uint8_t (&colour)[4]);

}  // namespace engine::pixelblend
