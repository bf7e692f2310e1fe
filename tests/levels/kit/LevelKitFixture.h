// The running scene of the level kit's room tests: level 5's row of facts,
// no modal layer up, and touch scripts played into a room.
#pragma once

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/Globals.h"
#include "engine/Layer.h"
#include "engine/Types.h"

namespace kittest {

// One move of a touch script: 'b', 'm', 'e' a touch phase at `at`, 't'
// ticks at.x frames; the tests give other letters meanings of their own.
struct Touch {
    char phase;
    engine::Vec2 at;
};

class KitScene : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        beforeScene();
        whichLevel = 5;
        layer = runLayer();
        isExitShow = false;
    }
    void TearDown() override {
        isExitShow = false;
        EngineTest::TearDown();
    }
    // Runs before the scene does (a view of another design size).
    virtual void beforeScene() {}
    // A new room of class R in the scene; null if it cannot be made.
    template <class R>
    R* addRoom() {
        R* room = R::create();
        if (room != nullptr) layer->addChild(room);
        return room;
    }
    // Plays one of the common moves into `room` (whose touch handlers the
    // test makes public); false for a letter of the test's own.
    template <class R>
    bool playCommon(R& room, const Touch& t) {
        switch (t.phase) {
            case 'b':
                room.touchBegan(t.at);
                return true;
            case 'm':
                room.touchMoved(t.at);
                return true;
            case 'e':
                room.touchEnded(t.at);
                return true;
            case 't':
                tick(static_cast<int>(t.at.x));
                return true;
            default:
                return false;
        }
    }

    engine::Layer* layer = nullptr;
};

}  // namespace kittest
