// Render textures: drawing a node off screen, saving it as PNG on the writer
// thread with the completion step on the engine thread, and refusing file
// names that leave the writable folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "RenderTestSupport.h"
#include "engine/Canvas.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"

using engine::Color4B;
using engine::RenderTexture;
using engine::Sprite;

namespace {

class RenderTextureTest : public rendertest::RenderTest {
protected:
    // A room: an opaque left half, a translucent square, nothing elsewhere.
    engine::Layer* room() {
        engine::Layer* layer = engine::Layer::create();
        Sprite* wall = Sprite::create();
        wall->setTexture(rendertest::makeTexture(32, 48, [](int, int) {
            return Color4B{180, 90, 30, 255};
        }));
        wall->setAnchorPoint({0, 0});
        layer->addChild(wall);
        Sprite* glass = Sprite::create();
        glass->setTexture(rendertest::makeTexture(10, 10, [](int, int) {
            return Color4B{40, 120, 240, 100};
        }));
        glass->setPosition(45, 30);
        layer->addChild(glass);
        return layer;
    }

    // Saves, waits for the writer thread, then runs frames until the
    // completion step has run (headless frames take no wall time).
    void saveAndWait(RenderTexture* rt, const std::string& name, bool withAlpha) {
        completed = false;
        ASSERT_TRUE(
            rt->saveToFile(name, withAlpha, [this](RenderTexture* done, const std::string& path) {
                completed = true;
                completedBy = done;
                completedPath = path;
                onEngineThread = std::this_thread::get_id() == engineThread;
            }));
        EXPECT_FALSE(completed);  // never inside the call
        RenderTexture::waitForPendingSaves();
        ASSERT_EQ(tickUntil([this] { return completed; }, 5), 1);
    }

    bool completed = false, onEngineThread = false;
    RenderTexture* completedBy = nullptr;
    std::string completedPath;
    std::thread::id engineThread = std::this_thread::get_id();
};

TEST_F(RenderTextureTest, SavedPngReadsBackWithPixelsAndAlpha) {
    RenderTexture* rt = RenderTexture::create(64, 48);
    rt->begin();
    rt->render(room());
    rt->end();
    const rendertest::Image drawn = rendertest::snapshot(rt->canvas());

    saveAndWait(rt, "Brastovelline.png", true);
    EXPECT_TRUE(onEngineThread);
    EXPECT_EQ(completedBy, rt);
    EXPECT_EQ(completedPath, writable.path() + "Brastovelline.png");

    const rendertest::Image read = rendertest::readPng(completedPath);
    ASSERT_EQ(read.w, 64);
    ASSERT_EQ(read.h, 48);
    EXPECT_EQ(rendertest::countDifferent(read, drawn, 1), 0);
    EXPECT_EQ(read.at(5, 5), (Color4B{180, 90, 30, 255}));
    EXPECT_TRUE(rendertest::colorNear(read.at(45, 17), {40, 120, 240, 100}, 2));
    EXPECT_EQ(read.at(60, 5).a, 0);

    const auto saved = traceOf("file_saved");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_NE(saved[0].find("\"path\":\"Brastovelline.png\",\"ok\":true"), std::string::npos)
        << saved[0];
}

TEST_F(RenderTextureTest, WithoutAlphaTheSaveIsOpaque) {
    RenderTexture* rt = RenderTexture::create(64, 48);
    rt->begin();
    rt->render(room());
    saveAndWait(rt, "opaque.png", false);
    const rendertest::Image read = rendertest::readPng(completedPath);
    ASSERT_EQ(read.w, 64);
    EXPECT_EQ(read.at(60, 5), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(read.at(5, 5), (Color4B{180, 90, 30, 255}));
}

TEST_F(RenderTextureTest, BeginClearsAndRenderUsesTheNodesOwnPlacement) {
    RenderTexture* rt = RenderTexture::create(64, 48);
    rt->begin();
    rt->render(room());
    engine::Layer* moved = room();
    moved->setPosition(32, 0);  // the room's left wall now starts at x 32
    rt->begin();
    rt->render(moved);
    const rendertest::Image drawn = rendertest::snapshot(rt->canvas());
    EXPECT_EQ(drawn.at(5, 5).a, 0);
    EXPECT_EQ(drawn.at(40, 5), (Color4B{180, 90, 30, 255}));
}

TEST_F(RenderTextureTest, ShowsItsPictureWhenInAScene) {
    RenderTexture* rt = RenderTexture::create(64, 48);
    rt->begin();
    rt->render(room());
    rt->setAnchorPoint({0, 0});
    rt->setPosition(100, 10);
    rt->setOpacity(128);
    engine::Canvas screen(200, 100, 200, 100);
    screen.clear({0, 0, 0, 255});
    rt->visit(screen, engine::Affine::identity());
    const rendertest::Image shown = rendertest::snapshot(screen);
    EXPECT_TRUE(rendertest::colorNear(shown.at(105, 85), {90, 45, 15, 255}, 2));  // wall at half
    EXPECT_EQ(shown.at(95, 85), (Color4B{0, 0, 0, 255}));
}

TEST_F(RenderTextureTest, StaysAliveUntilItsCompletionStep) {
    engine::RefPtr<RenderTexture> watch(RenderTexture::create(16, 16));
    RenderTexture* rt = watch.get();
    rt->begin();
    ASSERT_TRUE(rt->saveToFile("kept.png", true, [](RenderTexture*, const std::string&) {}));
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(rt->referenceCount(), 2u);  // the watch and the save
    RenderTexture::waitForPendingSaves();
    tick();
    EXPECT_EQ(rt->referenceCount(), 1u);
}

TEST_F(RenderTextureTest, ResetForgetsSavesWaitingForTheirStep) {
    // The engine starts over (a relaunch) with a save under way, its file
    // written before the reset or after: its step belongs to the old run and
    // never comes, and the render texture is let go.
    for (bool writtenFirst : {true, false}) {
        SCOPED_TRACE(writtenFirst);
        engine::RefPtr<RenderTexture> watch(RenderTexture::create(16, 16));
        bool called = false;
        ASSERT_TRUE(watch->saveToFile("photo.png", true,
                                      [&](RenderTexture*, const std::string&) { called = true; }));
        if (writtenFirst) RenderTexture::waitForPendingSaves();
        director().reset();
        RenderTexture::waitForPendingSaves();
        tick(3);
        EXPECT_FALSE(called);
        EXPECT_EQ(watch->referenceCount(), 1u);
    }
}

TEST_F(RenderTextureTest, RefusesNamesThatLeaveTheWritableFolder) {
    engine::RefPtr<RenderTexture> rt(RenderTexture::create(8, 8));
    for (const char* name : {"../escape.png", "/tmp/absolute.png", "sub/photo.png", "..", ""}) {
        SCOPED_TRACE(name);
        bool called = false;
        EXPECT_FALSE(
            rt->saveToFile(name, true, [&](RenderTexture*, const std::string&) { called = true; }));
        tick(3);
        EXPECT_FALSE(called);
    }
    EXPECT_EQ(writable.listing(), "");
    for (const std::string& line : traceOf("file_saved")) {
        EXPECT_NE(line.find("\"ok\":false"), std::string::npos) << line;
    }
}

TEST_F(RenderTextureTest, FailedWriteIsTracedAndSkipsTheCompletionStep) {
    engine::FileUtils::instance().setWritablePath(writable.path() + "gone/");
    std::filesystem::remove_all(writable.path() + "gone");
    RenderTexture* rt = RenderTexture::create(8, 8);
    bool called = false;
    ASSERT_TRUE(rt->saveToFile("photo.png", true,
                               [&](RenderTexture*, const std::string&) { called = true; }));
    RenderTexture::waitForPendingSaves();
    tick();
    EXPECT_FALSE(called);
    const auto saved = traceOf("file_saved");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_NE(saved[0].find("\"ok\":false"), std::string::npos) << saved[0];
}

TEST_F(RenderTextureTest, SavesNeverWriteThroughALinkPlantedInTheWritableFolder) {
    // A link where the picture goes, or where it used to be written first,
    // points out of the writable folder: the picture lands in the folder all
    // the same, as a file of its own, and nothing is written out there.
    TempFolder outside;
    struct Case {
        const char* link;  // in the writable folder
        bool photo;        // the photo save, else the runner's shot (Canvas::savePng)
    };
    const Case cases[] = {{"picture.png.part", true},
                          {"picture.png", true},
                          {"picture.png.part", false},
                          {"picture.png", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.link) + (c.photo ? " photo" : " shot"));
        const std::string target = outside.path() + "target.png";
        const std::string saved = writable.path() + "picture.png";
        std::filesystem::create_symlink(target, writable.path() + c.link);
        RenderTexture* rt = RenderTexture::create(16, 16);
        rt->begin();
        rt->render(room());
        if (c.photo) {
            saveAndWait(rt, "picture.png", true);
        } else {
            ASSERT_TRUE(rt->canvas().savePng(saved));
        }
        EXPECT_FALSE(std::filesystem::exists(target));
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(saved)));
        EXPECT_EQ(rendertest::readPng(saved).w, 16);
        std::filesystem::remove(writable.path() + c.link);
        std::filesystem::remove(saved);
        std::filesystem::remove(target);
    }
}

// The reporting save runs its step after every attempt, told the outcome,
// and lets go of the render texture once the step has run.
TEST_F(RenderTextureTest, ReportingSaveTellsItsStepWhetherTheFileWasWritten) {
    for (bool folderThere : {true, false}) {
        SCOPED_TRACE(folderThere);
        engine::FileUtils::instance().setWritablePath(writable.path() +
                                                      (folderThere ? "" : "gone/"));
        std::filesystem::remove_all(writable.path() + "gone");
        engine::RefPtr<RenderTexture> watch(RenderTexture::create(8, 8));
        int steps = 0;
        bool written = !folderThere;
        ASSERT_TRUE(watch->saveToFileReporting(
            "photo.png", true, [&](RenderTexture* done, const std::string& path, bool ok) {
                ++steps;
                written = ok;
                EXPECT_EQ(done, watch.get());
                EXPECT_EQ(path, engine::FileUtils::instance().getWritablePath() + "photo.png");
            }));
        RenderTexture::waitForPendingSaves();
        tick(3);
        EXPECT_EQ(steps, 1);
        EXPECT_EQ(written, folderThere);
        EXPECT_EQ(watch->referenceCount(), 1u);
    }
    bool called = false;
    EXPECT_FALSE(RenderTexture::create(8, 8)->saveToFileReporting(
        "../photo.png", true, [&](RenderTexture*, const std::string&, bool) { called = true; }));
    tick(3);
    EXPECT_FALSE(called) << "a refused name has no step";
}

}  // namespace
