/*
 * Builds a storey from four tools taken in turn: frame, pipe, shovel and bricks. nextTool says
 * which panel tool may be picked and selectedTool which row of kRows receives drags and misses.
 * After the floor is poured, the shovel and the bricks alternate by the parity of wallStep, odd
 * for a cement line and even for bricks, while wallRow counts the courses. Much of the hand-over
 * happens in callbacks at the end of actions, so the order inside those sequences matters. The
 * last course leads to the machine, and a storey without walls goes from its floor straight to the
 * roof.
 */
#include "levels/construction/building_basement/Walls.h"

#include "engine/Act.h"
#include "levels/construction/BuildingBasement.h"
#include "levels/kit/Marks.h"
#include "levels/kit/Picking.h"

namespace building_basement {

namespace {

using levelkit::kAvailable;
using levelkit::kTranslucent;
using levelkit::kUsed;

constexpr const char* kFrameSound = "1_put_frame.mp3";
// The work sounds loop and stop after their clip's length.
constexpr levelkit::WorkSoundRow kPipeSound{"2_cement_pipe.mp3", 3.74f, true};
constexpr levelkit::WorkSoundRow kLineSound{"3_cement_line.mp3", 3.f, true};
constexpr const char* kWallsVoice = "3_start building the walls.mp3";
constexpr const char* kPickCement = "pick_cement.mp3";
constexpr const char* kBrickSound = "4_brick_line.mp3";

// The frame pops up with an elastic scale.
constexpr float kFrameWait = 0.2f;
constexpr float kFrameGrow = 0.5f;
constexpr float kFramePeriod = 1.f;

// The pipe slides onto the board, pours, and leaves again.
constexpr Vec2 kPipeOnBoard{779, 152};
constexpr Vec2 kPipeAway{1779, 152};
constexpr float kPipeSlide = 1.f;
// A floor starting at opacity 0 reaches 250 after 25 moves and is finished by the 26th, so the sum
// stays within the 8 bits of an opacity.
constexpr int kFloorStep = 10;         // opacity added per move over the floor
constexpr int kFloorPouredUpTo = 249;  // above this the floor is finished

// The shovel takes cement from the bowl and lays it along the row.
constexpr Vec2 kShovelOverBowl{285, 239};
constexpr Vec2 kShovelInBowl{229, 208};
constexpr float kScoopIn = 0.2f;
constexpr float kScoopDown = 0.5f;
// The moment the shovel reaches the bottom of the bowl: kScoopIn plus kScoopDown, 0.2 + 0.5 s.
constexpr float kPickCementDelay = 0.7f;
constexpr Vec2 kLineStart{-377, 56};  // from the line's own position, unscaled
constexpr Vec2 kLineEnd{451, 56};
// Shared by the line's progress and the shovel's travel, and equal to the length of kLineSound, so
// all three end together.
constexpr float kLineTime = 3.f;
constexpr float kReturnTime = 0.5f;
constexpr Vec2 kBowlHint{222, 133};

// The bricks jump from the panel onto the row.
constexpr float kBrickJump = 0.5f;
constexpr float kBrickJumpHeight = 100.f;

}  // namespace

// A panel tool is taken while the tool it waits for runs nothing, and the
// bricks only between two cement lines; the pipe and the shovel are then
// dragged from the board.
struct Walls::Row {
    // Null when the tool waits for nothing.
    engine::Sprite* House::*waitsFor;
    bool betweenLines;
    // Runs when the tool is picked from the panel. The three handlers below serve a tool dragged
    // on the board and are null for the frame and the bricks.
    void (Walls::*taken)();
    void (Walls::*grabbed)(Vec2 p);
    void (Walls::*moved)(Vec2 p);
    void (Walls::*missed)();
};

const Walls::Row* Walls::rowOf(int tool) {
    static constexpr Row kRows[] = {
        // kFrame
        {nullptr, false, &Walls::putUpFrame, nullptr, nullptr, nullptr},
        // kPipe
        {nullptr, false, &Walls::slidePipeIn, &Walls::grabPipe, &Walls::pourFloor,
         &Walls::pipeMissed},
        // kShovel
        {&House::shovel, false, &Walls::takeShovel, &Walls::grabShovel, &Walls::carryCement,
         &Walls::shovelMissed},
        // kBricks
        {nullptr, true, &Walls::throwBricks, nullptr, nullptr, nullptr},
    };
    // The rows must stay in the order of the tool numbers; a number outside kFrame to kBricks
    // yields null, which the callers treat as nothing to do.
    if (tool < kFrame || tool > kBricks) return nullptr;
    return &kRows[tool - kFrame];
}

void Walls::pick(Vec2 p) {
    // The order matters: the panel pick may change selectedTool, and the drag pick that follows
    // for the same touch already uses the new value.
    pickPanelTool(p);
    pickDragTool(p);
}

void Walls::pickPanelTool(Vec2 p) {
    House& h = level_.house;
    // Tools are taken one at a time and in order: a touch on a tool other than nextTool is
    // ignored, as is a touch while the panel is not in place.
    if (!h.toolPanelSlide.standsIn() || !h.panelTools.holds(h.nextTool)) return;
    const int i = h.nextTool;
    const Row* row = rowOf(i);
    if (row == nullptr || !levelkit::canPick(h.panelTools[i], p, {kAvailable, false})) return;
    if (row->waitsFor != nullptr && !levelkit::isIdle(h.*row->waitsFor)) return;
    // An odd wallStep means the cement line of this course is still due.
    if (row->betweenLines && h.wallStep % 2 != 0) return;
    stopPulse(i);
    // Set before the handler runs, so later drags and misses go to this tool's row.
    h.selectedTool = i;
    (this->*row->taken)();
}

void Walls::slidePipeIn() {
    level_.tapSound();
    level_.house.cementPipe->runAction(act::moveTo(kPipeSlide, level_.pt(kPipeOnBoard)));
}

void Walls::takeShovel() {
    House& h = level_.house;
    level_.tapSound();
    level_.hideHand();
    level_.entryCementBowl();
    // afterLine hides the shovel by scaling it to 0, so it gets its size back here.
    h.shovel->setScale(1.f);
    level_.exitToolPanel();
    h.panelTools[kShovel]->setOpacity(kUsed);
    level_.handHint(1.f, h.shovel, level_.pt(kBowlHint));
}

void Walls::putUpFrame() {
    House& h = level_.house;
    levelkit::playOnce(kFrameSound);
    // A storey without a frame rod skips the animation but still moves on to the pipe.
    if (h.frameRods.holds(h.storey)) {
        engine::Sprite* rod = h.frameRods[h.storey];
        rod->runAction(act::seq(act::wait(kFrameWait), act::show(), act::scaleTo(0, 0),
                                act::elasticOut(act::scaleTo(kFrameGrow, 1.f), kFramePeriod)));
    }
    spend(kFrame);
    h.nextTool = kPipe;
    level_.showToolHint(kPipe);
}

void Walls::throwBricks() {
    House& h = level_.house;
    if (!h.wallStorey() || !h.brickRows[h.storey].holds(h.wallRow)) return;
    const int s = h.storey;
    level_.tapSound();
    level_.exitToolPanel();
    engine::Sprite* course = h.brickRows[s][h.wallRow];
    // The flight starts from the tool in the panel, so the bricks seem to leave it.
    h.flyingBricks->setPosition(h.panelTools[kBricks]->getPosition());
    // The flying bricks are a stand-alone sprite, parked again after the jump. The shovel is
    // selected only on landing, so it can't be grabbed while the bricks are in the air.
    h.flyingBricks->runAction(act::seq(
        act::jumpTo(kBrickJump, level_.onScreen(course->getPosition()), kBrickJumpHeight, 1),
        act::place(levelkit::kParkPosition),
        act::call([this] { level_.house.selectedTool = kShovel; })));
    // Waits out the jump, so the course appears as the flying bricks land.
    course->runAction(act::seq(act::wait(kBrickJump), act::show()));
    level_.later(kBrickJump, [] { levelkit::playOnce(kBrickSound); });

    // rows() is the number of the last course, not one past it. In this branch wallStep stays
    // even, so grabShovel keeps refusing the shovel.
    if (h.wallRow == h.rows()) {
        ++h.wallRow;
        spend(kBricks);
        level_.exitToolPanel();
        level_.scheduleOnce(&BuildingBasement::showMachine, 0.4f);
        if (s == 2 || s == 3) {
            // On these storeys the side walls are filled in one go when the last course lands.
            for (engine::ProgressTimer* wall : {h.leftWalls[s], h.rightWalls[s]})
                wall->runAction(act::seq(act::wait(kBrickJump),
                                         act::call([wall] { wall->setPercentage(100); })));
        }
        // Shows what is still hidden along with the last course. The course itself is also still
        // hidden at this point, but it has its own delayed show and is left out.
        for (engine::Sprite* other : h.brickRows[s])
            if (other != nullptr && !other->isVisible() && other != course)
                other->runAction(act::seq(act::wait(kBrickJump), act::show()));
    } else {
        ++h.wallRow;
        // Becomes odd: the next course needs its cement line first.
        ++h.wallStep;
        h.nextTool = kShovel;
        level_.showToolHint(kShovel);
        level_.handHint(1.f, h.shovel, level_.pt(kBowlHint));
    }
}

void Walls::pickDragTool(Vec2 p) {
    const Row* row = rowOf(level_.house.selectedTool);
    if (row != nullptr && row->grabbed != nullptr) (this->*row->grabbed)(p);
}

void Walls::grabPipe(Vec2 p) {
    House& h = level_.house;
    // The pipe that has finished the floor is on its way out: it is not
    // taken again (it would pour the finished floor a second time).
    if (h.panelTools[kPipe]->getOpacity() != kAvailable) return;
    if (!h.cementPipe->getBoundingBox().containsPoint(p)) return;
    level_.tapSound();
    h.cementParticles->resetSystem();
    h.isDragging = true;
    h.dragStart = h.cementPipe->getPosition();
}

void Walls::grabShovel(Vec2 p) {
    House& h = level_.house;
    // While wallStep is even the bricks are due, and the shovel stays where it is.
    if (h.wallStep % 2 == 0) return;
    if (!levelkit::canPick(h.shovel, p, {levelkit::kAnyMark, true})) return;
    level_.tapSound();
    level_.hideHand();
    stopPulse(kShovel);
    h.isDragging = true;
    // The loaded shovel is taken from over the bowl, so both a miss and a finished line bring it
    // back there.
    h.dragStart = h.shovel->getPosition();
}

void Walls::drag(Vec2 p) {
    const Row* row = rowOf(level_.house.selectedTool);
    if (row != nullptr && row->moved != nullptr) (this->*row->moved)(p);
}

void Walls::pourFloor(Vec2 p) {
    House& h = level_.house;
    if (!h.cementFloors.holds(h.storey)) return;
    engine::Sprite* floor = h.cementFloors[h.storey];
    // The pipe is placed in screen coordinates, while the floor's position is in the content and
    // has to pass through onScreen for the test.
    h.cementPipe->setPosition(p);
    if (!h.cementPipe->getBoundingBox().containsPoint(level_.onScreen(floor->getPosition())))
        return;
    level_.playWorkSound(kPipeSound);
    // Pouring advances with finger moves, not with time: a pipe held still over the floor adds
    // nothing.
    if (floor->getOpacity() <= kFloorPouredUpTo) {
        floor->setOpacity(static_cast<std::uint8_t>(floor->getOpacity() + kFloorStep));
        return;
    }
    h.isDragging = false;
    // Marks the panel's pipe as spent before the pipe slides away; grabPipe reads that mark and
    // refuses it on its way out.
    spend(kPipe);
    floor->setOpacity(kAvailable);
    h.cementPipe->runAction(act::seq(act::moveTo(kPipeSlide, level_.pt(kPipeAway)),
                                     act::call([this] { floorDone(); })));
}

void Walls::floorDone() {
    House& h = level_.house;
    // A storey without walls is finished with its floor and goes on to the roof stage.
    if (!h.wallStorey()) {
        level_.startRoof();
        return;
    }
    h.nextTool = kShovel;
    level_.showToolHint(kShovel);
    levelkit::playOnce(kWallsVoice);
}

void Walls::carryCement(Vec2 p) {
    House& h = level_.house;
    if (!h.wallStorey() || !h.cementLines[h.storey].holds(h.wallRow)) return;
    engine::ProgressTimer* line = h.cementLines[h.storey][h.wallRow];
    engine::Sprite* shovel = h.shovel;
    shovel->setPosition(p);
    // The shovel's opacity tells its state: kAvailable is empty and looks for the bowl, kUsed is
    // loaded and looks for the line.
    if (shovel->getOpacity() == kAvailable) {
        if (!levelkit::boxesMeet(shovel, h.bowlFront) && !levelkit::boxesMeet(shovel, h.bowlCement))
            return;
        level_.later(kPickCementDelay, [] { levelkit::playOnce(kPickCement); });
        // The drag ends here and the scoop runs by itself for 0.2 + 0.5 + 0.2 = 0.9 s. The child
        // must then take the shovel again to carry the load.
        h.isDragging = false;
        const Vec2 lineOnScreen = level_.onScreen(line->getPosition());
        shovel->runAction(act::seq(act::moveTo(kScoopIn, level_.pt(kShovelOverBowl)),
                                   act::backIn(act::moveTo(kScoopDown, level_.pt(kShovelInBowl))),
                                   act::call([shovel] { shovel->setTexture("BB_Shovel2.png"); }),
                                   act::moveTo(kScoopIn, level_.pt(kShovelOverBowl)),
                                   act::call([this, lineOnScreen] {
                                       engine::Sprite* s = level_.house.shovel;
                                       // Marked as loaded only when back over the bowl; from then
                                       // on a drag is tested against the line.
                                       s->setOpacity(kUsed);
                                       level_.handHint(0.1f, s, lineOnScreen);
                                   })));
    } else if (shovel->getOpacity() == kUsed) {
        const Vec2 at = line->getPosition();
        if (!shovel->getBoundingBox().containsPoint(level_.onScreen(at))) return;
        h.isDragging = false;
        level_.playWorkSound(kLineSound);
        line->runAction(act::progress(kLineTime, 0, 100));
        // The shovel jumps to the line's left end, wherever it was dropped, then travels 377 + 451
        // = 828 unscaled points as the line fills. The offsets are added before onScreen, so they
        // scale with the board.
        shovel->setPosition(level_.onScreen(at + kLineStart));
        shovel->runAction(act::seq(act::moveTo(kLineTime, level_.onScreen(at + kLineEnd)),
                                   act::call([this] { lineDone(); }),
                                   act::moveTo(kReturnTime, h.dragStart),
                                   act::call([this] { afterLine(); })));
    }
}

void Walls::lineDone() {
    House& h = level_.house;
    h.shovel->setTexture("BB_Shovel1.png");
    h.shovel->setOpacity(kAvailable);
    level_.entryToolPanel();
    // Becomes even, which allows the bricks, but nextTool still holds them back until afterLine,
    // when the shovel has returned.
    ++h.wallStep;
}

void Walls::afterLine() {
    House& h = level_.house;
    // No cement is needed after the last line, so the shovel and the bowl go away. Bricks are
    // still due for this course.
    if (h.wallRow == h.rows()) {
        spend(kShovel);
        level_.exitCementBowl();
        h.shovel->setScale(0);
    }
    h.nextTool = kBricks;
    level_.showToolHint(kBricks);
}

void Walls::stopPulse(int tool) {
    engine::Sprite* t = level_.house.panelTools[tool];
    // A pulse can be cut off at any size, so the scale is put back to the board's own.
    t->stopAllActions();
    t->setScale(level_.board().sx, level_.board().sy);
}

void Walls::spend(int tool) {
    // The opacity is a mark as well as a look: a spent tool no longer reads as kAvailable.
    level_.house.panelTools[tool]->setOpacity(kTranslucent);
    stopPulse(tool);
}

void Walls::missed() {
    const Row* row = rowOf(level_.house.selectedTool);
    if (row != nullptr && row->missed != nullptr) (this->*row->missed)();
}

void Walls::pipeMissed() {
    House& h = level_.house;
    h.cementPipe->runAction(act::moveTo(kReturnTime, h.dragStart));
}

void Walls::shovelMissed() {
    House& h = level_.house;
    engine::Sprite* shovel = h.shovel;
    const levelkit::HandPoint from = shovel;
    shovel->runAction(act::moveTo(kReturnTime, h.dragStart));
    // A loaded shovel is pointed to the line it should lay, an empty one to the bowl.
    if (shovel->getOpacity() == kUsed && h.wallStorey() && h.cementLines[h.storey].holds(h.wallRow))
        level_.handHint(0.1f, from,
                        level_.onScreen(h.cementLines[h.storey][h.wallRow]->getPosition()));
    else if (shovel->getOpacity() == kAvailable)
        level_.handHint(1.f, from, level_.pt(kBowlHint));
}

}  // namespace building_basement
