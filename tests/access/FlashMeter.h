#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <vector>

// Measures recorded frames against the general flash threshold: a flash is a pair of opposing
// changes of relative luminance by at least a tenth where the darker state is below 0.8, and no
// part of the screen larger than the allowed share may flash more than three times in any second.
// The screen is cut into cells; a cell flashes by its mean luminance, so a flash smaller than a
// cell is diluted, as a small flash is harmless.
namespace a11ytest {

// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
inline double relativeLuminance(uint8_t r, uint8_t g, uint8_t b) {
    static const std::array<double, 256> linear = [] {
        std::array<double, 256> table{};
        for (int c = 0; c < 256; ++c) {
            const double v = c / 255.0;
            table[size_t(c)] = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        }
        return table;
    }();
    return 0.2126 * linear[r] + 0.7152 * linear[g] + 0.0722 * linear[b];
}

class FlashMeter {
public:
    static constexpr double CHANGE = 0.1;
    static constexpr double DARKER_BELOW = 0.8;

    FlashMeter(int width, int height, int columns, int rows, double framesPerSecond)
        : width_(width),
          height_(height),
          columns_(columns),
          rows_(rows),
          fps_(framesPerSecond),
          cells_(size_t(columns * rows)) {}

    // One frame of RGBA pixels, rows top first.
    void addFrame(const std::vector<uint8_t>& rgba) {
        std::vector<double> sum(cells_.size(), 0.0);
        std::vector<int> count(cells_.size(), 0);
        for (int y = 0; y < height_; ++y) {
            const int row = y * rows_ / height_;
            for (int x = 0; x < width_; ++x) {
                const uint8_t* p = rgba.data() + (size_t(y) * width_ + x) * 4;
                const size_t cell = size_t(row * columns_ + x * columns_ / width_);
                sum[cell] += relativeLuminance(p[0], p[1], p[2]);
                ++count[cell];
            }
        }
        for (size_t i = 0; i < cells_.size(); ++i) step(cells_[i], count[i] ? sum[i] / count[i] : 0.0);
        // The share of cells that made more than three flashes (six changes) in the last second.
        const long window = long(std::lround(fps_));
        int flashing = 0;
        for (Cell& cell : cells_) {
            while (!cell.changes.empty() && cell.changes.front() <= frame_ - window) cell.changes.pop_front();
            if (cell.changes.size() > 6) ++flashing;
        }
        worstShare_ = std::max(worstShare_, double(flashing) / double(cells_.size()));
        ++frame_;
    }

    // The largest share of the screen that flashed too often in any one second so far.
    double worstShare() const { return worstShare_; }
    // Changes counted in all, over every cell (a recording with none measured nothing).
    long changes() const { return totalChanges_; }

private:
    struct Cell {
        bool started = false;
        // The way of the last change (0 before the first) and the furthest point reached that way.
        int way = 0;
        double extreme = 0;
        std::deque<long> changes;
    };

    // Only opposing changes count: a fade that goes on the same way is one change, however long.
    void step(Cell& cell, double luminance) {
        if (!cell.started) {
            cell.started = true;
            cell.extreme = luminance;
            return;
        }
        if ((cell.way >= 0 && luminance > cell.extreme && cell.way != 0) ||
            (cell.way <= 0 && luminance < cell.extreme && cell.way != 0)) {
            cell.extreme = luminance;
            return;
        }
        int way = 0;
        if (cell.way <= 0 && luminance - cell.extreme >= CHANGE && cell.extreme < DARKER_BELOW) way = 1;
        if (cell.way >= 0 && cell.extreme - luminance >= CHANGE && luminance < DARKER_BELOW) way = -1;
        if (way == 0) return;
        cell.way = way;
        cell.extreme = luminance;
        cell.changes.push_back(frame_);
        ++totalChanges_;
    }

    int width_, height_, columns_, rows_;
    double fps_;
    std::vector<Cell> cells_;
    long frame_ = 0;
    long totalChanges_ = 0;
    double worstShare_ = 0;
};

}  // namespace a11ytest
