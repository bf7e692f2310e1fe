// Particle systems from property lists: embedded pictures, emission rate,
// duration and removal, motion in both emitter modes, free movement, blending,
// repeatability with a seed, and the empty system a bad file gives.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "RenderTestSupport.h"
#include "engine/Canvas.h"
#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"

using engine::Affine;
using engine::Color4B;
using engine::ParticleSystem;

namespace {

using Keys = std::map<std::string, std::string>;

std::string base64(const std::string& bytes) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        unsigned chunk = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            chunk = chunk << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        }
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= n ? digits[(chunk >> (18 - 6 * k)) & 63] : '=';
        if (i % 57 == 54) out += '\n';  // line breaks, as the designer writes them
    }
    return out;
}

// windowBits 15 + 16 writes gzip, 15 writes zlib.
std::string deflateBytes(const std::string& bytes, int windowBits) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, bytes.size()) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(&out[0]);
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Keys of a still, long-lived emitter; tests change what they look at.
Keys baseKeys() {
    return {{"maxParticles", "50"},         {"duration", "-1"},         {"emitterType", "0"},
            {"particleLifespan", "1"},      {"startParticleSize", "6"}, {"finishParticleSize", "6"},
            {"startColorRed", "1"},         {"startColorGreen", "1"},   {"startColorBlue", "1"},
            {"startColorAlpha", "1"},       {"finishColorRed", "1"},    {"finishColorGreen", "1"},
            {"finishColorBlue", "1"},       {"finishColorAlpha", "1"},  {"blendFuncSource", "770"},
            {"blendFuncDestination", "771"}};
}

std::string plist(const Keys& keys) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
    for (const auto& [key, value] : keys) {
        const bool text = key == "textureFileName" || key == "textureImageData";
        out << "<key>" << key << "</key><" << (text ? "string" : "real") << ">" << value << "</"
            << (text ? "string" : "real") << ">\n";
    }
    out << "</dict></plist>\n";
    return out.str();
}

class ParticleSystemTest : public rendertest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        layer = runLayer();
        engine::seedRandom(1);
    }

    ParticleSystem* make(const Keys& keys, const std::string& name = "test.plist") {
        assets.write(name, plist(keys));
        ParticleSystem* system = ParticleSystem::create(name);
        system->setPosition(50, 50);
        layer->addChild(system);
        return system;
    }

    // The board's lower-left 100 × 100, over a background.
    rendertest::Image draw(Color4B background = {0, 0, 0, 0}) {
        engine::Canvas canvas(100, 100, 100, 100);
        canvas.clear(background);
        layer->visit(canvas, Affine::identity());
        return rendertest::snapshot(canvas);
    }

    // An 8 × 8 PNG file's bytes, all one colour or painted.
    std::string pngBytes(Color4B color) {
        return pngBytes([color](int, int) { return color; });
    }
    std::string pngBytes(const rendertest::Paint& paint) {
        const std::string path = writable.path() + "picture.png";
        rendertest::writePng(path, 8, 8, paint);
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // One particle at a time comes out once a lifespan (rate = maxParticles /
    // lifespan), so the first one takes a lifespan to appear.
    void tickToFirstParticle(ParticleSystem* system) {
        ASSERT_GT(tickUntil([system] { return system->getParticleCount() > 0; }, 600), 0);
    }

    engine::Layer* layer = nullptr;
};

TEST_F(ParticleSystemTest, EmbeddedPictureGzipZlibOrRaw) {
    const std::string png = pngBytes({0, 255, 0, 255});
    const std::pair<const char*, std::string> encodings[] = {
        {"gzip", deflateBytes(png, 15 + 16)}, {"zlib", deflateBytes(png, 15)}, {"raw", png}};
    for (const auto& [name, data] : encodings) {
        SCOPED_TRACE(name);
        Keys keys = baseKeys();
        keys["textureFileName"] = "spark.png";  // not in the assets: the embedded copy is used
        keys["textureImageData"] = base64(data);
        keys["startParticleSize"] = keys["finishParticleSize"] = "8";
        ParticleSystem* system = make(keys);
        EXPECT_FALSE(system->isEmpty());
        tick(3);
        EXPECT_TRUE(rendertest::colorNear(draw().at(50, 50), {0, 255, 0, 255}, 1));
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, EmbeddedPictureOverTheSizeCapIsNotDecoded) {
    // The embedded picture's header is checked as a file's is: over the cap
    // the system draws with the soft dot, and the log says why.
    const std::string wide = writable.path() + "wide.png";
    rendertest::writePng(wide, 9000, 1, [](int, int) { return Color4B{0, 255, 0, 255}; });
    std::ifstream in(wide, std::ios::binary);
    const std::string widePng((std::istreambuf_iterator<char>(in)), {});
    Keys keys = baseKeys();
    keys["textureFileName"] = "spark.png";
    keys["textureImageData"] = base64(deflateBytes(widePng, 15 + 16));
    keys["startParticleSize"] = keys["finishParticleSize"] = "8";
    ParticleSystem* system = make(keys);
    EXPECT_FALSE(system->isEmpty());
    const auto logs = traceOf("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("picture not loaded: 'test.plist (embedded picture)' is 9000 x 1 "
                           "pixels, not within 1 to 8192 a side"),
              std::string::npos)
        << logs[0];
    tickToFirstParticle(system);
    tick(2);
    const Color4B centre = draw().at(50, 50);
    EXPECT_EQ(centre.r, centre.g) << "white, not the picture's green";
    EXPECT_GT(centre.a, 0);
}

TEST_F(ParticleSystemTest, EmitsMaxParticlesPerLifespan) {
    ParticleSystem* system = make(baseKeys());  // 50 particles living 1 s: 50 a second
    EXPECT_TRUE(system->isActive());
    tick(30);
    EXPECT_NEAR(static_cast<double>(system->getParticleCount()), 25.0, 2.0);
    tick(60);
    EXPECT_LE(system->getParticleCount(), 50u);
    EXPECT_GE(system->getParticleCount(), 48u);
}

TEST_F(ParticleSystemTest, MissingOrDamagedListGivesAnEmptySystem) {
    assets.write("garbage.plist", "<plist><dict><key>maxParticles</key><real>5");
    assets.write("notparticles.plist", plist({{"CFBundleName", "x"}}));
    for (const char* name : {"nowhere.plist", "garbage.plist", "notparticles.plist"}) {
        SCOPED_TRACE(name);
        ParticleSystem* system = ParticleSystem::create(name);
        ASSERT_NE(system, nullptr);
        EXPECT_TRUE(system->isEmpty());
        EXPECT_FALSE(system->isActive());
        EXPECT_EQ(system->getPicture(), name);
        system->setPosition(50, 50);
        layer->addChild(system);
        system->resetSystem();
        tick(10);
        EXPECT_EQ(system->getParticleCount(), 0u);
        EXPECT_TRUE(rendertest::inkBox(draw()).empty());
        system->removeFromParent();
    }
}

// A list's start is looked at before the rest is read: it must show a
// property list within its first 4 KiB, and the file may hold 16 MiB.
TEST_F(ParticleSystemTest, ListsAreCheckedFromTheirStart) {
    const std::string list = plist(baseKeys());
    const std::string body = list.substr(list.find("<plist"));
    const std::string doctype =
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";
    struct Case {
        const char* name;
        std::string text;
        bool read;
    };
    const Case cases[] = {
        {"plain", list, true},
        {"bare", body, true},
        {"prolog", "\xEF\xBB\xBF\n<?xml version=\"1.0\"?>\n" + doctype + "<!-- made -->\n" + body,
         true},
        {"near the cap", list + std::string((16 << 20) - list.size(), ' '), true},
        {"over the cap", list + std::string((16 << 20) - list.size() + 1, ' '), false},
        {"late start", "<!--" + std::string(5000, '-') + "-->" + body, false},
        {"no start", "<?xml version=\"1.0\"?>" + std::string(5000, ' ') + body, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        assets.write("list.plist", c.text);
        engine::RefPtr<ParticleSystem> system(ParticleSystem::create("list.plist"));
        EXPECT_EQ(system->isEmpty(), !c.read);
    }
}

TEST_F(ParticleSystemTest, ParticleCountOfADamagedListIsHeldToItsRange) {
    // Counts of any size hold at the cap (10,000: nearly all out at once,
    // as the first die); negative or unreadable ones emit nothing.
    const std::pair<const char*, std::size_t> counts[] = {
        {"20000", 10000}, {"1e20", 10000}, {"-1e20", 0}, {"-3", 0}, {"nan", 0}};
    for (const auto& [count, cap] : counts) {
        SCOPED_TRACE(count);
        Keys keys = baseKeys();
        keys["maxParticles"] = count;
        ParticleSystem* system = make(keys);
        tick(90);
        EXPECT_LE(system->getParticleCount(), cap);
        EXPECT_GE(system->getParticleCount(), cap * 9 / 10);
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, DamagedLifespansNeverHoldTheFrame) {
    // A spread of NaN makes no particle at all, so nothing fills the system
    // and ends the emission loop; a short life makes the interval between
    // particles tiny, so the emission counter barely falls (1e-6: hundreds
    // of thousands of tries a frame) or never does (1e-30; 1e-45 makes the
    // rate infinite). Each case runs its frames in a child that an alarm
    // stops if it takes longer than a healthy system ever does.
    struct Case {
        const char* name;
        Keys change;
    };
    const Case cases[] = {
        {"life 1e-30", {{"particleLifespan", "1e-30"}, {"particleLifespanVariance", "nan"}}},
        {"life 1e-45", {{"particleLifespan", "1e-45"}, {"particleLifespanVariance", "nan"}}},
        {"life 1e-6", {{"particleLifespan", "1e-6"}, {"particleLifespanVariance", "nan"}}},
        {"life 1e-6, 10,000 particles",
         {{"maxParticles", "10000"},
          {"particleLifespan", "1e-6"},
          {"particleLifespanVariance", "nan"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Keys keys = baseKeys();
        for (const auto& [key, value] : c.change) keys[key] = value;
        EXPECT_EXIT(
            {
                alarm(5);
                ParticleSystem* system = make(keys);
                tick(60);
                draw();
                std::_Exit(system->getParticleCount() <= 10000 ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

// However many and however big its list makes them, an emitter draws a
// bounded amount a frame: a particle at most twice the canvas's longer side
// across, and all of them together over at most two boards' worth of
// pixels, an even share of them past that.
TEST_F(ParticleSystemTest, WhatOneEmitterDrawsIsBounded) {
    // A quarter-size canvas of the board: 256 × 192 pixels.
    auto drawBoard = [this] {
        engine::Canvas canvas(256, 192, 1024, 768);
        layer->visit(canvas, Affine::identity());
        return rendertest::snapshot(canvas);
    };
    Keys keys = baseKeys();
    keys["maxParticles"] = "1";
    keys["startParticleSize"] = keys["finishParticleSize"] = "1000000";
    // Opaque only in its middle quarter: how wide that shows tells the size.
    keys["textureImageData"] = base64(pngBytes([](int x, int y) {
        const bool middle = x >= 3 && x <= 4 && y >= 3 && y <= 4;
        return Color4B{255, 255, 255, static_cast<std::uint8_t>(middle ? 255 : 0)};
    }));
    ParticleSystem* huge = make(keys);
    huge->setPosition(512, 384);
    tickToFirstParticle(huge);
    // 512 pixels across, so its middle quarter is 128.
    const rendertest::Box box = rendertest::inkBox(drawBoard());
    EXPECT_NEAR(box.width(), 128, 2);
    EXPECT_NEAR(box.height(), 128, 2);
    huge->removeFromParent();

    // 10,000 particles each covering the whole canvas, each adding one to
    // every pixel: a pixel's alpha counts the particles drawn over it. Two
    // boards of 1024 × 768 pixels are about 32 of these canvases.
    keys = baseKeys();
    keys["maxParticles"] = "10000";
    keys["startParticleSize"] = keys["finishParticleSize"] = "2000";
    keys["startColorAlpha"] = keys["finishColorAlpha"] = "0.003921569";  // 1 of 255
    keys["blendFuncDestination"] = "1";
    keys["textureImageData"] = base64(pngBytes({255, 255, 255, 255}));
    ParticleSystem* many = make(keys);
    tick(90);
    ASSERT_GT(many->getParticleCount(), 9000u);
    const rendertest::Image drawn = drawBoard();
    for (auto [x, y] : {std::pair{0, 0}, {128, 96}, {255, 191}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_GE(drawn.at(x, y).a, 28);
        EXPECT_LE(drawn.at(x, y).a, 33);
    }
}

TEST_F(ParticleSystemTest, DurationEndsEmissionAndAutoRemoveLeavesTheParent) {
    Keys keys = baseKeys();
    keys["particleLifespan"] = "0.3";
    ParticleSystem* system = make(keys);
    system->setDuration(0.2f);
    system->setAutoRemoveOnFinish(true);
    engine::RefPtr<ParticleSystem> watch(system);

    EXPECT_GT(tickUntil([&] { return !system->isActive(); }, 60), 10);
    EXPECT_GT(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getParent(), layer);  // the particles still out live on
    EXPECT_GT(tickUntil([&] { return system->getParent() == nullptr; }, 60), 0);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, StopAndResetSystem) {
    Keys keys = baseKeys();
    keys["particleLifespan"] = "0.2";
    ParticleSystem* system = make(keys);
    tick(6);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    tick(20);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getParent(), layer);  // no auto-removal asked for

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    tick(6);
    EXPECT_GT(system->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, GravityModeMotion) {
    struct Case {
        const char* what;
        Keys change;
        int dx, dy;  // expected direction on the canvas (y down)
    };
    const Case cases[] = {
        {"angle 0 moves right", {{"speed", "60"}, {"angle", "0"}}, 1, 0},
        {"angle 90 moves up", {{"speed", "60"}, {"angle", "90"}}, 0, -1},
        {"gravity pulls down", {{"gravityy", "-200"}}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Keys keys = baseKeys();
        keys["maxParticles"] = "1";
        for (const auto& [key, value] : c.change) keys[key] = value;
        ParticleSystem* system = make(keys);
        tickToFirstParticle(system);
        const rendertest::Box start = rendertest::inkBox(draw());
        tick(30);
        const rendertest::Box later = rendertest::inkBox(draw());
        ASSERT_FALSE(start.empty());
        ASSERT_FALSE(later.empty());
        auto sign = [](int v) { return v > 2 ? 1 : v < -2 ? -1 : 0; };
        EXPECT_EQ(sign(later.x0 - start.x0), c.dx);
        EXPECT_EQ(sign(later.y0 - start.y0), c.dy);
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, RadialModeCirclesWithinItsRadius) {
    Keys keys = baseKeys();
    keys["emitterType"] = "1";
    keys["maxRadius"] = "30";
    keys["minRadius"] = "10";
    keys["rotatePerSecond"] = "180";
    keys["angleVariance"] = "180";
    make(keys);
    tick(40);
    const rendertest::Box ink = rendertest::inkBox(draw());
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.x0, 50 - 34);
    EXPECT_LE(ink.x1, 50 + 34);
    EXPECT_GE(ink.y0, 50 - 34);
    EXPECT_LE(ink.y1, 50 + 34);
    EXPECT_GT(ink.width(), 30);  // spread around the centre, not at it
}

TEST_F(ParticleSystemTest, ParticlesStayWhereTheyWereEmittedWhenTheSystemMoves) {
    Keys keys = baseKeys();
    keys["maxParticles"] = "1";
    ParticleSystem* system = make(keys);
    tickToFirstParticle(system);
    const rendertest::Box before = rendertest::inkBox(draw());
    system->setPosition(80, 20);
    const rendertest::Box after = rendertest::inkBox(draw());
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(after.x0, before.x0);
    EXPECT_EQ(after.y0, before.y0);

    // A scaled system draws bigger particles.
    system->setScale(2.f);
    EXPECT_NEAR(rendertest::inkBox(draw()).width(), before.width() * 2, 1);
}

TEST_F(ParticleSystemTest, AdditiveOrNormalBlending) {
    struct Case {
        const char* destination;
        Color4B expected;
    };
    const Case cases[] = {{"1", {200, 100, 100, 255}}, {"771", {100, 0, 0, 255}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination);
        Keys keys = baseKeys();
        keys["startColorRed"] = keys["finishColorRed"] = "0.3921569";  // 100 of 255
        keys["startColorGreen"] = keys["finishColorGreen"] = "0";
        keys["startColorBlue"] = keys["finishColorBlue"] = "0";
        keys["maxParticles"] = "1";
        keys["startParticleSize"] = keys["finishParticleSize"] = "40";
        keys["textureImageData"] = base64(pngBytes({255, 255, 255, 255}));
        keys["blendFuncDestination"] = c.destination;
        ParticleSystem* system = make(keys);
        tickToFirstParticle(system);
        EXPECT_TRUE(rendertest::colorNear(draw({100, 100, 100, 255}).at(50, 50), c.expected, 1));
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
    Keys keys = baseKeys();
    keys["speed"] = "40";
    keys["speedVariance"] = "30";
    keys["angleVariance"] = "180";
    keys["particleLifespanVariance"] = "0.5";
    keys["startParticleSizeVariance"] = "3";
    keys["startColorVarianceRed"] = "0.5";
    auto run = [&](std::uint32_t seed) {
        engine::seedRandom(seed);
        ParticleSystem* system = make(keys);
        tick(30);
        rendertest::Image picture = draw();
        system->removeFromParent();
        return picture;
    };
    const rendertest::Image first = run(7), again = run(7), other = run(8);
    EXPECT_EQ(rendertest::countDifferent(first, again, 0), 0);
    EXPECT_GT(rendertest::countDifferent(first, other, 0), 50);
}

}  // namespace
