// Level 10, popup 4: a dusty geyser cleaned in four tool steps (water spray,
// liquid bottle, brush, wiper). Each spray or squeeze over the dust brings
// out a batch of water or soap drops; the brush rubs the water away and
// turns the soap drops into foam bubbles; the wiper wipes the bubbles away,
// and each bubble gone, counted in order, lightens the dust.
#pragma once

#include "levels/cleaning/store_room_cleaning/ToolTask.h"
#include "levels/kit/Basics.h"

namespace store_room_cleaning {

class GeyserTask : public ToolTask {
public:
    static constexpr int kWaterDrops = 31;
    static constexpr int kSoapDrops = 11;
    // A soap drop's tags: a foam bubble, and a bubble wiped away and counted.
    static constexpr int kBubble = 100;
    static constexpr int kCounted = 50;

    GeyserTask(Frame& frame, Sprite* roomGeyser);

private:
    bool build() override;
    void stepFunc() override;
    void toolTaken(int t) override;

    struct StepRow;
    static const StepRow& stepRow(int t);
    bool allWaterShows();
    bool allSoapShows();
    bool allBubbles();
    // Counts the bubbles wiped away, each taking its share of the dust.
    bool bubblesCounted();
    void clearWater();
    // Drops first to last (clamped to the table) fade in to 255 in 1 s.
    template <std::size_t N>
    void reveal(levelkit::Slots<Sprite*, N>& drops, int first, int last);
    void spray(Vec2 p) override;
    void squeeze(Vec2 p) override;
    void brush(Vec2 p) override;
    void wipe(Vec2 p) override;
    void nextTool(int t, int next, const char* voice);

    Sprite* dust = nullptr;
    levelkit::Slots<Sprite*, kWaterDrops> water;
    levelkit::Slots<Sprite*, kSoapDrops> soap;
    // The first drop the next accepted spray or squeeze brings out.
    int nextDrop = 1;
};

}  // namespace store_room_cleaning
