#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// Colour-vision deficiencies simulated on screenshots: the full-severity protanopia, deuteranopia
// and tritanopia matrices of Machado, Oliveira and Fernandes (2009), applied in linear RGB, and
// achromatopsia (relative luminance only), the strictest: two states it cannot tell apart differ by
// colour alone.
namespace a11ytest {

struct Deficiency {
    const char* name;
    std::array<double, 9> matrix;
};

inline const std::array<Deficiency, 4>& deficiencies() {
    static const std::array<Deficiency, 4> all{{
        {"protanopia",
         {0.152286, 1.052583, -0.204868, 0.114503, 0.786281, 0.099216, -0.003882, -0.048116, 1.051998}},
        {"deuteranopia",
         {0.367322, 0.860646, -0.227968, 0.280085, 0.672501, 0.047413, -0.011820, 0.042940, 0.968881}},
        {"tritanopia",
         {1.255528, -0.076749, -0.178779, -0.078411, 0.930809, 0.147602, 0.004733, 0.691367, 0.303900}},
        {"achromatopsia", {0.2126, 0.7152, 0.0722, 0.2126, 0.7152, 0.0722, 0.2126, 0.7152, 0.0722}},
    }};
    return all;
}

inline double toLinear(uint8_t c) {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const double v = i / 255.0;
            t[size_t(i)] = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table[c];
}

inline double toSrgb(double v) {
    v = v < 0 ? 0 : v > 1 ? 1 : v;
    return 255.0 * (v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055);
}

// A picture as the deficiency sees it: three sRGB values (0 to 255) per pixel.
inline std::vector<double> simulate(const std::vector<uint8_t>& rgba, const Deficiency& d) {
    std::vector<double> out(rgba.size() / 4 * 3);
    for (size_t i = 0, j = 0; i + 3 < rgba.size(); i += 4, j += 3) {
        const double r = toLinear(rgba[i]), g = toLinear(rgba[i + 1]), b = toLinear(rgba[i + 2]);
        for (int k = 0; k < 3; ++k)
            out[j + size_t(k)] = toSrgb(d.matrix[size_t(k * 3)] * r + d.matrix[size_t(k * 3 + 1)] * g +
                                        d.matrix[size_t(k * 3 + 2)] * b);
    }
    return out;
}

// The share of the region's pixels (x, y, w, h of a width-wide picture) that two simulated pictures
// show clearly apart: by more than a sixth of the range in some channel.
inline double shareApart(const std::vector<double>& a, const std::vector<double>& b, int width, int x, int y,
                         int w, int h) {
    int apart = 0;
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col) {
            const size_t p = (size_t(row) * width + col) * 3;
            double most = 0;
            for (int k = 0; k < 3; ++k) most = std::max(most, std::abs(a[p + k] - b[p + k]));
            apart += most > 255.0 / 6;
        }
    return double(apart) / double(w * h);
}

}  // namespace a11ytest
