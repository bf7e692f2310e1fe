// The path of a hand hint in a headless run: a script that dumps the board
// at even steps, the hand's positions read back from those dumps, and the
// check that they all lie on one segment and cover most of it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "LevelRunSupport.h"

namespace handslide {

struct Point {
    double x, y;
};

constexpr double kStep = 0.25;  // seconds between two samples

// `count` dumps, one every kStep seconds, named hand0.json, hand1.json, ...
inline std::string sampling(int count) {
    std::string script;
    for (int k = 0; k < count; ++k)
        script += "wait " + std::to_string(kStep) + "\ndump hand" + std::to_string(k) + ".json\n";
    return script;
}

// The hand's position in each of the `count` dumps where it is on the
// board (a hand not shown yet stands far off it).
inline std::vector<Point> handPath(const leveltest::LevelRun& run, int count) {
    std::vector<Point> path;
    for (int k = 0; k < count; ++k) {
        const auto hand = run.dump("hand" + std::to_string(k) + ".json").node("HandHint.png");
        const Point p{leveltest::Dump::x(hand), leveltest::Dump::y(hand)};
        if (p.x <= 10000) path.push_back(p);
    }
    return path;
}

// Each point of `path` lies on the segment from `from` to `to` (within
// 0.01 units across it); at least `least` points; and between them they
// span at least `cover` of its length.
inline void expectAlong(const std::vector<Point>& path, Point from, Point to, std::size_t least,
                        double cover) {
    const Point d{to.x - from.x, to.y - from.y};
    const double squared = d.x * d.x + d.y * d.y;
    const double length = std::sqrt(squared);
    std::vector<double> fractions;
    for (const Point& p : path) {
        const Point v{p.x - from.x, p.y - from.y};
        const double fraction = (v.x * d.x + v.y * d.y) / squared;
        EXPECT_NEAR((v.x * d.y - v.y * d.x) / length, 0, 0.01) << "at " << p.x << "," << p.y;
        EXPECT_TRUE(fraction >= -1e-4 && fraction <= 1 + 1e-4) << "at " << p.x << "," << p.y;
        fractions.push_back(fraction);
    }
    EXPECT_GE(path.size(), least);
    if (fractions.empty()) return;
    const auto [low, high] = std::minmax_element(fractions.begin(), fractions.end());
    EXPECT_GE(*high - *low, cover) << "the points cover most of the segment";
}

}  // namespace handslide
