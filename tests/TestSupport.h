// Shared helpers for the engine tests: a fixture that gives every test a
// fresh engine, frame stepping at the headless runner's 1/60 s, a capture of
// trace lines, and small nodes that record what happens to them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace enginetest {

constexpr float kFrame = 1.f / 60.f;

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::Director& director() { return engine::Director::instance(); }

    // Runs a new scene holding one plain layer and ticks once, so that both
    // are running when this returns.
    engine::Layer* runLayer();
    // Ticks `frames` frames of 1/60 s each.
    void tick(int frames = 1);
    // Ticks until pred() holds (checked after each frame) or `limit` frames
    // have passed; returns the number of frames ticked, or -1 on timeout.
    template <class Pred>
    int tickUntil(Pred pred, int limit = 100000) {
        for (int frame = 1; frame <= limit; ++frame) {
            tick();
            if (pred()) return frame;
        }
        return -1;
    }

    // Trace lines emitted since the test started, and those of one event.
    const std::vector<std::string>& traceLines() const { return trace_; }
    std::vector<std::string> traceOf(const std::string& ev) const;

private:
    std::vector<std::string> trace_;
};

// Appends its name to a shared log when drawn.
class DrawProbe : public engine::Node {
public:
    static DrawProbe* create(std::string name, std::vector<std::string>* log);
    void draw(engine::Canvas&, const engine::Affine&) override { log_->push_back(getName()); }

private:
    std::vector<std::string>* log_ = nullptr;
};

// Counts its instances, so tests can see when the pool or a parent frees one.
class CountedNode : public engine::Node {
public:
    static CountedNode* create();
    ~CountedNode() override { --alive; }
    static int alive;

protected:
    CountedNode() { ++alive; }
};

}  // namespace enginetest
