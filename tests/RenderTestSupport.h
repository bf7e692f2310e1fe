// Helpers for the rendering tests: pictures painted in code, PNG files
// written and read back, pixel reads, and a fixture whose asset and writable
// folders are fresh temporary ones.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/Canvas.h"
#include "engine/Texture.h"
#include "engine/Types.h"
#include "testing/TempFolder.h"

namespace rendertest {

// Straight colour of pixel (x, y), row 0 at the top.
using Paint = std::function<engine::Color4B(int x, int y)>;

// A picture in straight RGBA, row 0 at the top.
struct Image {
    int w = 0, h = 0;
    std::vector<engine::Color4B> px;
    engine::Color4B at(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
};

// An autoreleased texture.
engine::Texture* makeTexture(int w, int h, const Paint& paint, std::string name = "painted");
bool writePng(const std::string& path, int w, int h, const Paint& paint);
Image readPng(const std::string& path);
Image snapshot(const engine::Canvas& canvas);

// Pixels differing in some channel by more than `tolerance`, colours taken
// premultiplied: how the pixel shows, so that the colour of a nearly
// transparent pixel counts as little as it is seen.
int countDifferent(const Image& a, const Image& b, int tolerance);
// Bounding box (in pixels, y down) of the pixels that are not `background`.
struct Box {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive; empty when x1 < x0
    bool empty() const { return x1 < x0; }
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
};
Box inkBox(const Image& image, engine::Color4B background = {0, 0, 0, 0});

::testing::AssertionResult colorNear(engine::Color4B actual, engine::Color4B expected,
                                     int tolerance);

class RenderTest : public enginetest::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    TempFolder assets, writable;

private:
    std::vector<std::string> savedSearchPaths_;
};

}  // namespace rendertest
