/*
 * Blends rows of pixels in integer arithmetic, either from a source row or from one colour. With
 * SSE2 four pixels are done at a time and a plain loop finishes the rest; without it the plain
 * loop does the whole row. Both ways use the same formula and rounding, so a pixel's result does
 * not depend on where it falls in the row, and a change to one must be made in the other.
 */
#include "PixelBlend.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::pixelblend {

namespace {

// x / 255 rounded to the nearest, exact for every x up to 255 * 255.
inline uint32_t div255(uint32_t x) {
    // Adding 128 makes the division round to nearest: 127 becomes 255 and gives 0, while 128
    // becomes 256 and gives (256 + 1) >> 8 = 1.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// For example, a source channel of 200 at alpha 128 over 100 gives div255(200 * 128 + 100 * 127) =
// div255(38300) = 150. The two weights add up to 255, so a result cannot exceed 255 and spill into
// the next channel.
inline uint32_t blendPixel(uint32_t s, uint32_t d, const Tint& tint, bool plain) {
    uint32_t a = s >> 24;
    if (!plain) a = div255(a * tint.lanes[3]);
    if (a == 0) return d;
    if (plain && a == 255) return s;
    const uint32_t inv = 255 - a;
    // The source alpha is multiplied by 255 so that one division serves both terms of a + dst
    // alpha * (1 - a).
    uint32_t out = div255(a * 255 + (d >> 24) * inv) << 24;
    for (int k = 0; k < 3; ++k) {
        uint32_t c = (s >> (8 * k)) & 0xFF;
        if (!plain) c = div255(c * tint.lanes[k]);
        out |= div255(c * a + ((d >> (8 * k)) & 0xFF) * inv) << (8 * k);
    }
    return out;
}

#if defined(__SSE2__)
// The largest input, 255 * 255 = 65025, grows to 65153 and then 65407, which still fits an
// unsigned 16-bit lane. The shifts must stay logical, since such values have the top bit set.
inline __m128i div255x8(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Two pixels spread over eight 16-bit lanes, the same arithmetic as blendPixel.
inline __m128i blendTwo(__m128i s, __m128i d, __m128i tint, bool plain) {
    if (!plain) s = div255x8(_mm_mullo_epi16(s, tint));
    // Copies the fourth lane of each pixel, its alpha, into all four of that pixel's lanes. The
    // tint has to be applied first so that this alpha already includes the draw's own.
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), a);
    // Colour lanes take the source times its alpha, the alpha lane the alpha itself (times 255).
    const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i weight = _mm_or_si128(_mm_and_si128(a, colourLanes), alphaLanes);
    return div255x8(_mm_add_epi16(_mm_mullo_epi16(s, weight), _mm_mullo_epi16(d, inv)));
}
#endif

}  // namespace

void blendRow(uint32_t* dst, const uint32_t* src, int count, const Tint& tint, bool reversed) {
    const bool plain = tint.plain();
    if (reversed) {
        // src points at the texel for dst[0], and the following ones are read at falling
        // addresses.
        for (int i = 0; i < count; ++i) dst[i] = blendPixel(src[-i], dst[i], tint, plain);
        return;
    }
    // Shared by both loops: with a count of 10 the SSE2 loop takes pixels 0 to 7 and the last loop
    // takes 8 and 9.
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(int(0xFF000000u));
    const __m128i tintLanes = _mm_set_epi16(tint.lanes[3], tint.lanes[2], tint.lanes[1], tint.lanes[0],
                                            tint.lanes[3], tint.lanes[2], tint.lanes[1], tint.lanes[0]);
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i alphas = _mm_and_si128(s, alphaMask);
        // Clear texels change nothing, and whole runs of them are common around text and sprites.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, zero)) == 0xFFFF) continue;
        __m128i* out = reinterpret_cast<__m128i*>(dst + i);
        if (plain && _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, alphaMask)) == 0xFFFF) {
            _mm_storeu_si128(out, s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(out);
        // Interleaving with zero widens bytes to 16 bits: lo holds pixels 0 and 1, hi holds 2 and
        // 3, and the pack below restores their order.
        const __m128i lo = blendTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), tintLanes, plain);
        const __m128i hi = blendTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), tintLanes, plain);
        _mm_storeu_si128(out, _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < count; ++i) dst[i] = blendPixel(src[i], dst[i], tint, plain);
}

void fillRow(uint32_t* dst, int count, const uint8_t (&colour)[4]) {
    const uint32_t a = colour[3];
    if (a == 0 || count <= 0) return;
    if (a == 255) {
        const uint32_t packed =
            uint32_t(colour[0]) | uint32_t(colour[1]) << 8 | uint32_t(colour[2]) << 16 | uint32_t(255) << 24;
        std::fill(dst, dst + count, packed);
        return;
    }
    const uint32_t inv = 255 - a;
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // The source's share of each lane, as blendTwo weighs it: colour times alpha, alpha times 255.
    const __m128i share =
        _mm_set_epi16(short(a * 255), short(colour[2] * a), short(colour[1] * a), short(colour[0] * a),
                      short(a * 255), short(colour[2] * a), short(colour[1] * a), short(colour[0] * a));
    // Products such as 254 * 255 do not fit a signed short, but only the 16 bits matter, as the
    // additions and shifts treat the lanes as unsigned.
    const __m128i weight = _mm_set1_epi16(short(inv));
    for (; i + 4 <= count; i += 4) {
        __m128i* out = reinterpret_cast<__m128i*>(dst + i);
        const __m128i d = _mm_loadu_si128(out);
        const __m128i lo =
            div255x8(_mm_add_epi16(share, _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), weight)));
        const __m128i hi =
            div255x8(_mm_add_epi16(share, _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), weight)));
        _mm_storeu_si128(out, _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < count; ++i) {
        const uint32_t d = dst[i];
        uint32_t out = div255(a * 255 + (d >> 24) * inv) << 24;
        for (int k = 0; k < 3; ++k) out |= div255(colour[k] * a + ((d >> (8 * k)) & 0xFF) * inv) << (8 * k);
        dst[i] = out;
    }
}

}  // namespace engine::pixelblend
