// Drawing and photo saving.
//
//   Frame/mixed: one 1024 × 768 frame of 300 sprites of 100 × 100 with alpha,
//     a full-screen background among them; most unscaled, some scaled, a few
//     rotated (goal: under 4 ms).
//   Frame/mixed_spinning: the same, its rotated sprites turning every frame, so
//     none of them can be drawn from a kept turned copy.
//   Frame/<case>: the same 300 sprites all drawn one way, to see each filter.
//     In Frame/rotated they stand at 299 angles, more than a texture keeps
//     turned copies of: the cost of drawing turned pictures directly.
//   FrameVsSdl/<case>: the mixed frame (at rest, or its turned sprites
//     turning every frame) drawn by the canvas and, side by side in the same
//     iterations (runs of 8 frames each in turn), by SDL's software renderer
//     with linear filtering, the same sprites at the same places, scales and
//     angles. Its time is the canvas's per frame; counters give both per
//     frame and how many times the canvas is ahead (goal for the turning
//     frame: at most 3 ms and 3 times ahead).
//   SavePhoto/EngineThread: what saveToFile holds the frame loop for (the copy
//     of the pixels and handing them over).
//   SavePhoto/Writer: the writer thread's share, encoding and writing the PNG.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/RenderImage.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace {

using engine::Color4B;

engine::Texture* paintedTexture(int w, int h, Color4B (*paint)(int, int, int, int)) {
    auto* px = static_cast<std::uint32_t*>(std::malloc(sizeof(std::uint32_t) * w * h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            px[y * w + x] = engine::detail::premultiplied(paint(x, y, w, h));
    }
    return engine::Texture::createWithPixels(w, h, px, "bench");
}

// A soft-edged disc, like most of the game's art: opaque middle, alpha edge.
Color4B disc(int x, int y, int w, int h) {
    const float dx = (x + 0.5f) / w * 2.f - 1.f, dy = (y + 0.5f) / h * 2.f - 1.f;
    const float edge = std::clamp((1.f - std::sqrt(dx * dx + dy * dy)) * 8.f, 0.f, 1.f);
    return {static_cast<std::uint8_t>(60 + x), static_cast<std::uint8_t>(200 - y), 90,
            static_cast<std::uint8_t>(255 * edge)};
}

Color4B room(int x, int y, int w, int h) {
    return {static_cast<std::uint8_t>(x * 255 / w), 140, static_cast<std::uint8_t>(y * 255 / h),
            255};
}

enum class Mix { Mixed, MixedSpinning, Unscaled, Scaled, Rotated, QuarterTurns };

// The scene: a background and 300 sprites spread over the board.
engine::Node* buildScene(Mix mix) {
    engine::Node* root = engine::Node::create();
    engine::Sprite* background = engine::Sprite::create();
    background->setTexture(paintedTexture(1024, 768, room));
    background->setPosition(512, 384);
    root->addChild(background);

    engine::Texture* picture = paintedTexture(100, 100, disc);
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> across(0.f, 1024.f), up(0.f, 768.f), angle(5.f, 355.f);
    for (int i = 0; i < 299; ++i) {
        engine::Sprite* s = engine::Sprite::create();
        s->setTexture(picture);
        s->setPosition(across(random), up(random));
        Mix kind = mix;
        if (mix == Mix::Mixed || mix == Mix::MixedSpinning)
            kind = i % 20 == 0 ? Mix::Rotated : i % 5 == 0 ? Mix::Scaled : Mix::Unscaled;
        if (kind == Mix::Scaled) s->setScale(0.6f + (i % 7) * 0.12f);
        if (kind == Mix::Rotated) {
            s->setRotation(angle(random));
            if (mix == Mix::MixedSpinning) s->setTag(1);
        }
        if (kind == Mix::QuarterTurns) s->setRotation(90.f * (i % 4));
        root->addChild(s);
    }
    root->retain();
    engine::AutoreleasePool::instance().drain();
    return root;
}

// The turning sprites (tag 1) turn a degree, as they do every frame.
void turnSpinning(engine::Node* scene) {
    for (engine::Node* s : scene->getChildren()) {
        if (s->getTag() == 1) s->setRotation(s->getRotation() + 1.f);
    }
}

// One frame of the scene.
void drawFrame(engine::Node* scene, engine::Canvas& canvas) {
    turnSpinning(scene);
    canvas.clear({0, 0, 0, 255});
    scene->visit(canvas, engine::Affine::identity());
    benchmark::DoNotOptimize(canvas.pixels());
}

void Frame(benchmark::State& state, Mix mix) {
    engine::Node* scene = buildScene(mix);
    engine::Canvas canvas(1024, 768);
    for (auto _ : state) drawFrame(scene, canvas);
    scene->release();
}
BENCHMARK_CAPTURE(Frame, mixed, Mix::Mixed)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, mixed_spinning, Mix::MixedSpinning)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, unscaled, Mix::Unscaled)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, scaled, Mix::Scaled)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, quarter_turns, Mix::QuarterTurns)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, rotated, Mix::Rotated)->Unit(benchmark::kMillisecond);

// The same scene in SDL's software renderer: a texture per picture (straight
// alpha, as SDL blends), each sprite copied with its scale and angle.
class SdlScene {
public:
    explicit SdlScene(engine::Node* scene) : scene_(scene) {
        target_ = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = target_ ? SDL_CreateSoftwareRenderer(target_) : nullptr;
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    }
    ~SdlScene() {
        for (auto& kept : textures_) SDL_DestroyTexture(kept.second);
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        if (target_ != nullptr) SDL_FreeSurface(target_);
    }
    bool ok() const { return renderer_ != nullptr; }

    void draw() {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (engine::Node* node : scene_->getChildren()) {
            auto* sprite = static_cast<engine::Sprite*>(node);
            const engine::Texture* picture = sprite->getTexture();
            SDL_Texture* texture = textureFor(picture);
            if (texture == nullptr) continue;
            const float w = static_cast<float>(picture->width()) * sprite->getScaleX();
            const float h = static_cast<float>(picture->height()) * sprite->getScaleY();
            const engine::Vec2 at = sprite->getPosition();
            const SDL_FRect where = {at.x - w / 2, 768.f - at.y - h / 2, w, h};
            SDL_RenderCopyExF(renderer_, texture, nullptr, &where, sprite->getRotation(), nullptr,
                              SDL_FLIP_NONE);
        }
        SDL_RenderFlush(renderer_);
    }

private:
    SDL_Texture* textureFor(const engine::Texture* picture) {
        for (auto& kept : textures_) {
            if (kept.first == picture) return kept.second;
        }
        const int w = picture->width(), h = picture->height();
        SDL_Texture* texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (texture == nullptr) return nullptr;
        std::vector<std::uint32_t> straight(static_cast<std::size_t>(w) * h);
        for (std::size_t i = 0; i < straight.size(); ++i) {
            const std::uint32_t p = picture->pixels()[i], a = p >> 24;
            auto unmultiply = [a](std::uint32_t c) { return a ? std::min(255u, c * 255 / a) : 0u; };
            straight[i] = a << 24 | unmultiply((p >> 16) & 0xff) << 16 |
                          unmultiply((p >> 8) & 0xff) << 8 | unmultiply(p & 0xff);
        }
        SDL_UpdateTexture(texture, nullptr, straight.data(), w * 4);
        SDL_SetTextureBlendMode(texture,
                                picture->isOpaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        textures_.emplace_back(picture, texture);
        return texture;
    }

    engine::Node* scene_;
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<std::pair<const engine::Texture*, SDL_Texture*>> textures_;
};

void FrameVsSdl(benchmark::State& state, Mix mix) {
    engine::Node* scene = buildScene(mix);
    engine::Canvas canvas(1024, 768);
    SdlScene sdl(scene);
    if (!sdl.ok()) {
        state.SkipWithError("no SDL software renderer");
        scene->release();
        return;
    }
    // Each iteration: a run of frames by the canvas, then as many by SDL,
    // each renderer timed over its own run (as a game draws only its own
    // frames, neither finds the caches full of the other's pixels).
    constexpr int kRun = 8;
    using Clock = std::chrono::steady_clock;
    double canvasSeconds = 0, sdlSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < kRun; ++i) drawFrame(scene, canvas);
        const auto drawn = Clock::now();
        for (int i = 0; i < kRun; ++i) {
            turnSpinning(scene);
            sdl.draw();
        }
        const auto sdlDrawn = Clock::now();
        const double seconds = std::chrono::duration<double>(drawn - start).count();
        canvasSeconds += seconds;
        sdlSeconds += std::chrono::duration<double>(sdlDrawn - drawn).count();
        state.SetIterationTime(seconds / kRun);  // a frame's
    }
    const double frames = static_cast<double>(state.iterations()) * kRun;
    state.counters["canvas_ms"] = canvasSeconds / frames * 1e3;
    state.counters["sdl_ms"] = sdlSeconds / frames * 1e3;
    state.counters["x_ahead_of_sdl"] = canvasSeconds > 0 ? sdlSeconds / canvasSeconds : 0;
    scene->release();
}
BENCHMARK_CAPTURE(FrameVsSdl, mixed, Mix::Mixed)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FrameVsSdl, mixed_spinning, Mix::MixedSpinning)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A photo as the game takes one: the room drawn into a 1024 × 768 render texture.
engine::RenderTexture* photo() {
    engine::Node* scene = buildScene(Mix::Mixed);
    engine::RenderTexture* rt = engine::RenderTexture::create(1024, 768);
    rt->retain();
    rt->begin();
    rt->render(scene);
    rt->end();
    scene->release();
    engine::AutoreleasePool::instance().drain();
    return rt;
}

std::string benchFolder() {
    std::string folder =
        (std::filesystem::temp_directory_path() / "ombrisk-render-bench/").string();
    std::filesystem::create_directories(folder);
    return folder;
}

void SavePhotoEngineThread(benchmark::State& state) {
    engine::FileUtils::instance().setWritablePath(benchFolder());
    engine::RenderTexture* rt = photo();
    engine::Director& director = engine::Director::instance();
    for (auto _ : state) {
        rt->saveToFile("Brastovelline.png", true, nullptr);
        state.PauseTiming();
        engine::RenderTexture::waitForPendingSaves();
        director.mainLoopTick(1.f / 60.f);  // runs the completion step
        state.ResumeTiming();
    }
    rt->release();
    std::filesystem::remove_all(benchFolder());
}
// A fixed count: each iteration also waits, untimed, for its file to be written.
BENCHMARK(SavePhotoEngineThread)
    ->Name("SavePhoto/EngineThread")
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);

void SavePhotoWriter(benchmark::State& state) {
    engine::RenderTexture* rt = photo();
    const engine::Canvas& canvas = rt->canvas();
    const std::string path = benchFolder() + "photo.png";
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::detail::writePng(path, canvas.pixels(), canvas.width(),
                                                          canvas.height(), canvas.stride(), true));
    }
    rt->release();
    std::filesystem::remove_all(benchFolder());
}
BENCHMARK(SavePhotoWriter)->Name("SavePhoto/Writer")->Unit(benchmark::kMillisecond);

}  // namespace
