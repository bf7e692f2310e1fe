/*
 * Gives each engine test a freshly reset director and its own copy of the trace lines emitted
 * meanwhile, and makes the probe nodes that report being drawn or freed.
 */
#include "TestSupport.h"

#include "engine/Ref.h"
#include "engine/Trace.h"

namespace enginetest {

int CountedNode::alive = 0;

void EngineTest::SetUp() {
    director().reset();
    trace_.clear();
    engine::Trace::instance().setSink([this](const std::string& line) { trace_.push_back(line); });
}

void EngineTest::TearDown() {
    // The sink captures this fixture, so it must be gone before the fixture is; dropping it ahead
    // of the reset also keeps teardown out of trace_.
    engine::Trace::instance().setSink(nullptr);
    director().reset();
}

engine::Layer* EngineTest::runLayer() {
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer);
    director().runWithScene(scene);
    tick();
    return layer;
}

void EngineTest::tick(int frames) {
    for (int i = 0; i < frames; ++i) director().mainLoopTick(kFrame);
}

std::vector<std::string> EngineTest::traceOf(const std::string& ev) const {
    // The quotes on both sides make the match exact: "log" does not pick up "android_log".
    const std::string tag = "\"ev\":\"" + ev + "\"";
    std::vector<std::string> lines;
    for (const std::string& line : trace_)
        if (line.find(tag) != std::string::npos) lines.push_back(line);
    return lines;
}

DrawProbe* DrawProbe::create(std::string name, std::vector<std::string>* log) {
    auto* probe = engine::createAutoreleased<DrawProbe>();
    if (probe) {
        probe->setName(std::move(name));
        probe->log_ = log;
    }
    return probe;
}

CountedNode* CountedNode::create() {
    return engine::initAutoreleased(new (std::nothrow) CountedNode());
}

}  // namespace enginetest
