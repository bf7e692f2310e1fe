// In-process fixture for the game frame: a fresh engine (see TestSupport.h),
// a fresh key-value store in a temporary writable folder, the game's globals
// back at their start values, and a finger and a back key for the tests.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "app/Globals.h"
#include "engine/Audio.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "game/LevelTable.h"
#include "testing/TempFolder.h"

namespace frametest {

// Every effect plays until it is stopped, so the game's stops are seen even
// without sound files; records what the game asked of it.
class LiveAudio : public engine::AudioBackend {
public:
    struct Log {
        std::vector<unsigned> stopped;
        bool musicPaused = false, effectsPaused = false;
        int musicStarts = 0;
    };
    explicit LiveAudio(Log& log) : log_(log) {}
    void playMusic(const std::string&, bool) override { ++log_.musicStarts; }
    void setMusicVolume(float) override {}
    void pauseMusic() override { log_.musicPaused = true; }
    void resumeMusic() override { log_.musicPaused = false; }
    void stopMusic() override {}
    bool playEffect(unsigned id, const std::string&, bool, float, float, float) override {
        playing_.push_back(id);
        return true;
    }
    void stopEffect(unsigned id) override {
        log_.stopped.push_back(id);
        playing_.erase(std::remove(playing_.begin(), playing_.end(), id), playing_.end());
    }
    void pauseAll() override { log_.effectsPaused = true; }
    void resumeAll() override { log_.effectsPaused = false; }
    bool isPlaying(unsigned id) const override {
        return std::find(playing_.begin(), playing_.end(), id) != playing_.end();
    }

private:
    Log& log_;
    std::vector<unsigned> playing_;
};

class FrameTest : public enginetest::EngineTest {
protected:
    void TearDown() override {
        engine::Audio::instance().setBackend(nullptr);  // back to the silent one
        EngineTest::TearDown();
    }

    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::instance().setWritablePath(folder_.path());
        engine::KeyValueStore::instance().clear();
        engine::Audio::instance().setBackend(std::make_unique<LiveAudio>(audio));
        engine::seedRandom(1);
        whichLevel = 0;
        isExitShow = false;
        isMainScreen = false;
        lvlPosX = 0;
    }

    // Runs `scene` as the first scene and ticks once so it is running.
    void run(engine::Scene* scene) {
        ASSERT_NE(scene, nullptr);
        director().runWithScene(scene);
        tick();
    }
    // Level n opened as the level select leaves it: whichLevel set, the
    // scene run and started.
    void runLevel(int n) {
        whichLevel = n;
        run(createLevelScene(n));
    }
    void seconds(double s) { tick(static_cast<int>(s * 60 + 0.5)); }

    // The running scene's first child (the screen or level layer).
    template <class T>
    T* top() {
        engine::Scene* scene = director().getRunningScene();
        if (scene == nullptr || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front());
    }

    void touch(engine::TouchPhase phase, engine::Vec2 p) {
        if (phase == engine::TouchPhase::Began)
            finger_ = std::make_unique<engine::Touch>(0, p);
        else
            finger_->moveTo(p);
        director().getEventDispatcher().dispatchTouches(phase, {finger_.get()});
    }
    void tap(engine::Vec2 p) {
        touch(engine::TouchPhase::Began, p);
        touch(engine::TouchPhase::Ended, p);
    }
    // A drag of one move a frame along a straight line.
    void drag(engine::Vec2 from, engine::Vec2 to, int moves) {
        touch(engine::TouchPhase::Began, from);
        for (int i = 1; i <= moves; ++i) {
            tick();
            touch(engine::TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / moves));
        }
        touch(engine::TouchPhase::Ended, to);
    }
    void backKey() {
        director().getEventDispatcher().dispatchKey(engine::KeyCode::Back, true);
        director().getEventDispatcher().dispatchKey(engine::KeyCode::Back, false);
    }

    // Trace lines of one event holding `text`.
    std::vector<std::string> traceWith(const std::string& ev, const std::string& text) const {
        std::vector<std::string> out;
        for (const std::string& line : traceOf(ev))
            if (line.find(text) != std::string::npos) out.push_back(line);
        return out;
    }
    // Marks the trace; since() gives the lines of one event after the mark.
    void mark() { mark_ = traceLines().size(); }
    std::vector<std::string> since(const std::string& ev) const {
        const std::string tag = "\"ev\":\"" + ev + "\"";
        std::vector<std::string> out;
        for (std::size_t i = mark_; i < traceLines().size(); ++i)
            if (traceLines()[i].find(tag) != std::string::npos) out.push_back(traceLines()[i]);
        return out;
    }

    LiveAudio::Log audio;

private:
    TempFolder folder_;
    std::unique_ptr<engine::Touch> finger_;
    std::size_t mark_ = 0;
};

// The frame fixture with the repository's asset folder searched, so that
// pictures without art take the sizes of the game's own tables.
class GameAssetsTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        savedPaths_ = engine::FileUtils::instance().getSearchPaths();
        engine::FileUtils::instance().setSearchPaths({std::string(OMBRISK_SOURCE_DIR) + "/assets"});
    }
    void TearDown() override {
        FrameTest::TearDown();
        engine::FileUtils::instance().setSearchPaths(savedPaths_);
    }

private:
    std::vector<std::string> savedPaths_;
};

}  // namespace frametest
