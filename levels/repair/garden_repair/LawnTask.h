// Level 3, the lawn: while the child holds the live button of a direction
// pad, the mower drives along the current row of grass in ticks of 0.6 s
// and the row's strip shrinks behind it. Rows alternate in direction and
// the pad allows only the button of the row's direction; the lawn is mown
// in two passes of five rows, each over its own strips. Every touch end
// stops the mower.
//
// A row ends once: the tick that finds its strip cut away stops itself, and
// from then on neither button works until the next row is set up (the
// finished row's button stays dead, although its dark copy shows only a
// second later). After the last row no tick runs or starts.
//
// The pad's buttons are tap rules; a lift rule stops the mower at every
// touch end (the room's route hands the lawn every touch end and stops the
// work sound while the lawn's popup is open).
#pragma once

#include <vector>

#include "levels/kit/Basics.h"
#include "levels/kit/Task.h"

namespace engine {
class Layer;
class ParticleSystem;
class ProgressTimer;
}  // namespace engine

namespace garden_repair {

class LawnTask : public levelkit::Task {
public:
    static constexpr int kRows = 5;

    explicit LawnTask(std::vector<Sprite*> lawnPatches);

    void open() override;

    // The four ticks, each repeating every 0.6 s while its button is held:
    // right to left and left to right in the first pass, then in the
    // second.
    void carRightToLeft();
    void carLeftToRight();
    void grdnLcarRightToLeft();
    void grdnLcarLeftToRight();

    int row() const { return lawnRow; }
    bool inFirstPass() const { return lawnFirstPass; }

private:
    enum class Pad { Left, Right };
    struct Tick {
        bool firstPass;
        float step;   // of the mower per tick (unscaled)
        float bound;  // the strip is cut only while the mower's x is short of it
        bool firstCut;
    };

    bool build() override;
    void showOpeningHint() override;
    void completed() override;

    engine::ProgressTimer* addStrip(const char* pattern, int row, Vec2 spot, Vec2 anchoredEnd,
                                    float percent);
    engine::ProgressTimer* currentStrip() const;
    Pad rowPad() const;
    bool isLive(Pad pad) const;
    void press(Pad pad);
    // The finger is lifted: the mower stops where it is.
    void stopMower();
    void tick(const Tick& t);
    void mow(const Tick& t, engine::ProgressTimer* strip);
    void endRightToLeft();
    void endLeftToRight();
    void secondPass();
    void turnWheels(float seconds);
    void stopGrass();

    std::vector<Sprite*> lawnPatches;
    Sprite* lawnPopupBg = nullptr;
    levelkit::Slots<engine::ProgressTimer*, kRows> lawnStripsR;
    levelkit::Slots<engine::ProgressTimer*, kRows> lawnStripsL;
    engine::Layer* mowerHolder = nullptr;
    engine::ParticleSystem* grassParticles = nullptr;
    Sprite* mower = nullptr;
    levelkit::Slots<Sprite*, 2> mowerWheels;
    Sprite* leftButton = nullptr;
    Sprite* leftButtonMark = nullptr;
    Sprite* rightButton = nullptr;
    Sprite* rightButtonMark = nullptr;
    Sprite* padCentre = nullptr;
    levelkit::Slots<float, kRows> mowerRowY;
    int lawnRow = 0;
    bool lawnFirstPass = false;
    bool rowDone = false;
};

}  // namespace garden_repair
