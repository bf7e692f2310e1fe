// A task popup's opening: the scale-up, then one or two spoken sentences.
// Some popups speak only one; their row leaves the second voice out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "levels/kit/TaskPopup.h"

namespace {

class PopupOpeningTest : public enginetest::EngineTest {
protected:
    // Collects the file of each effect_play line in the trace so far, in trace order, so one call
    // also returns what earlier cases played.
    std::vector<std::string> voices() const {
        std::vector<std::string> files;
        for (const std::string& line : traceOf("effect_play")) {
            // The 8 skips the searched text itself, quotes and colon included, so the name starts
            // at its first letter and runs to the next quote.
            const std::size_t at = line.find("\"file\":\"") + 8;
            files.push_back(line.substr(at, line.find('"', at) - at));
        }
        return files;
    }
};

TEST_F(PopupOpeningTest, SpeaksTheVoicesItsRowNamesAfterTheScaleUp) {
    struct Case {
        const char* name;
        levelkit::PopupOpening opening;
        std::vector<std::string> atOpen;  // just after the 0.5 s scale-up
        std::vector<std::string> later;   // 2 s after it
    };
    const Case cases[] = {
        {"two voices",
         {"fix it.mp3", 1.f, "drag it.mp3"},
         {"fix it.mp3"},
         {"fix it.mp3", "drag it.mp3"}},
        {"one voice", {"fix it.mp3", 0.f, nullptr}, {"fix it.mp3"}, {"fix it.mp3"}},
        {"no voice", {nullptr, 0.f, nullptr}, {}, {}},
    };
    engine::Layer* layer = runLayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one trace, so each compares only what was added after this count; the
        // second case starts with two voices already there.
        const std::size_t before = voices().size();
        const auto since = [&] {
            const std::vector<std::string> all = voices();
            return std::vector<std::string>(all.begin() + static_cast<long>(before), all.end());
        };
        engine::Layer* popup = levelkit::addTaskPopup(layer);
        levelkit::openPopup(popup, c.opening);
        // At 60 ticks a second the scale-up takes 30; one more lets its end show, while the second
        // voice, 1 s later, is still to come.
        tick(31);
        EXPECT_TRUE(levelkit::isPopupOpen(popup));
        EXPECT_EQ(since(), c.atOpen);
        tick(120);
        EXPECT_EQ(since(), c.later);
        EXPECT_EQ(popup->getNumberOfRunningActions(), 0u) << "the opening has ended";
    }
}

}  // namespace
