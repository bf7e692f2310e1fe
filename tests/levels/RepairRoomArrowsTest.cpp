// The task arrows of the repair rooms of levels 3 to 5 belong to their own
// tasks: played through, each task's end hides the arrow over its own room
// object, and only that one. (A count of arrows shown would not see an
// arrow handed to the wrong task: some arrow still goes at each end.)
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "LevelRunSupport.h"
#include "engine/Types.h"

namespace {

using leveltest::Dump;

// A task as the playthrough ends it: the dump written after it and the spot
// of its arrow (design units, the board's at 1024 x 768).
struct TaskArrow {
    const char* dump;
    engine::Vec2 spot;
};

struct RoomCase {
    int level;
    std::vector<TaskArrow> tasks;  // in the playthrough's order
};

const RoomCase kRooms[] = {
    {3,
     {{"after-fountain.json", {165, 431}},
      {"after-footpath.json", {516, 451}},
      {"after-gate.json", {500, 317}},
      {"after-bench.json", {835, 527}},
      {"after-fence.json", {760, 132}},
      {"end.json", {742, 317}}}},
    {4,
     {{"after-ladder.json", {170, 521}},
      {"after-board.json", {515, 607}},
      {"after-bulb.json", {596, 537}},
      {"after-wall.json", {754, 603}},
      {"after-heater.json", {943, 529}},
      {"after-washer.json", {746, 384}}}},
    {5,
     {{"after-lamp.json", {348, 585}},
      {"after-frames.json", {647, 579}},
      {"after-sofa.json", {516, 334}},
      {"after-armchair.json", {812, 188}},
      {"after-wooden-chair.json", {204, 188}},
      {"after-table.json", {520, 211}}}},
};

// The room's arrow at `spot` (it bobs 10 units off it), shown or not; null
// when there is none. The room's arrows are the ones at half scale on the
// board; the hint layer parks its own far away.
const leveltest::Json* roomArrowAt(const Dump& dump, engine::Vec2 spot) {
    for (const leveltest::Json* arrow : dump.all("hintArrow.png"))
        if (Dump::scaleX(*arrow) == 0.5 && std::abs(Dump::x(*arrow) - spot.x) <= 11 &&
            std::abs(Dump::y(*arrow) - spot.y) <= 11)
            return arrow;
    return nullptr;
}

TEST(RepairRoomArrows, EachTaskEndHidesTheArrowOverItsOwnObjectOnly) {
    for (const RoomCase& room : kRooms) {
        SCOPED_TRACE("level " + std::to_string(room.level));
        char script[32];
        std::snprintf(script, sizeof script, "level%02d/playthrough.txt", room.level);
        const leveltest::LevelRun run =
            leveltest::runLevel(room.level, leveltest::scriptFile(script));
        for (std::size_t ended = 0; ended < room.tasks.size(); ++ended) {
            SCOPED_TRACE(room.tasks[ended].dump);
            const Dump dump = run.dump(room.tasks[ended].dump);
            for (std::size_t t = 0; t < room.tasks.size(); ++t) {
                const leveltest::Json* arrow = roomArrowAt(dump, room.tasks[t].spot);
                ASSERT_NE(arrow, nullptr) << "task " << t + 1 << " in the playthrough's order";
                EXPECT_EQ(Dump::visible(*arrow), t > ended)
                    << "task " << t + 1 << " in the playthrough's order";
            }
        }
    }
}

}  // namespace
