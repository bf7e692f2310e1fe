// The base of every level scene.
//
// A level derives from LevelScene<ItsClass, itsNumber>, which gives it the
// two factories the level table calls (`createScene()` and `create()`), and
// overrides buildRoom() to lay out its room. Everything a level does when it
// is created happens here, in this order:
//
//   1. the base layer is initialised;
//   2. "rectads" = false is stored and flushed, and a key listener is bound
//      to onKeyReleased (which does nothing: the panel has the back key);
//   3. sx, sy are read off the board;
//   4. the services of the level's row of level facts are created and added:
//      panel, particle, ViewScale (pointed at the level), hint(s);
//   5. buildRoom() builds the room and its popups;
//   6. one all-at-once touch listener is bound to the three touch handlers
//      (a cancelled touch counts as ended), the per-frame update is
//      scheduled (it does nothing), and input is switched on.
//
// The touch handlers take the first touch of an event in the level's own
// space, print the end of a touch to the debug log and do nothing while a
// modal layer is up (isExitShow), unless the level takes the touch end
// there too; otherwise they call touchBegan, touchMoved and touchEnded.
//
//   class BuildingView : public levelkit::LevelScene<BuildingView, 1> {
//   public:
//       BuildingView() = default;
//       void digAction();
//   private:
//       bool buildRoom() override;
//       void touchBegan(engine::Vec2 p) override;
//   };
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/Board.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Types.h"
#include "levels/kit/Basics.h"
#include "levels/kit/HandPoint.h"
#include "levels/kit/RoomRows.h"
#include "levels/kit/WorkSound.h"

namespace engine {
class Sprite;
}
class Hint;
class Particle;
class setting_penal;
class ViewScale;

namespace levelkit {

class Level : public engine::Layer {
public:
    using Vec2 = engine::Vec2;
    using Sprite = engine::Sprite;

    bool init() final;
    void update(float dt) override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) final;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) final;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) final;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // The level's number in the level table (21 for level 2's outside view).
    int number() const { return number_; }

    // --- the members most levels name ------------------------------------
    void TouchOn();
    void TouchOff();
    void tapSound();
    void putSound();
    // "put.mp3" after `delay` (0.3 s in most levels); one sound for all the
    // drops within that time, since a waiting timer is not scheduled again.
    void putSoundLater(float delay = 0.3f);
    // Stops the work sound now; the timer target of its stops.
    void resetSnd();
    // The work sound's stop, `delay` seconds from now, in place of the stop
    // that waits (WorkSound::stopAfter): a task's end, a step's end.
    void resetSndLater(float delay);
    // Plays the row's work sound unless one plays already (WorkSound::
    // start); its own stop comes row.seconds later (none for
    // WorkSound::kUntilStopped). True when it started.
    bool playWorkSound(const WorkSoundRow& row);

    // --- hints -----------------------------------------------------------
    // The hand slides once from `from` to `to` after `delay` (Hint::
    // OneWayHint); a piece stands for its position plus kHandOffset.
    void handHint(float delay, HandPoint from, HandPoint to);
    // The hand presses on `at` after `delay` (Hint::pressHint).
    void pressHint(float delay, HandPoint at);

    // --- the design board ------------------------------------------------
    const Board& board() const { return board_; }
    // A design point on this board (x times sx, y times sy).
    Vec2 pt(Vec2 design) const { return board_.at(design); }
    Vec2 pt(float x, float y) const { return board_.at(x, y); }
    // A sprite of `picture` at a design point, scaled (sx, sy), added to
    // `parent` at local z-order `z`.
    Sprite* addSprite(engine::Node* parent, const std::string& picture, Vec2 design, int z = 0);
    Sprite* addSprite(engine::Node* parent, const PictureAt& row, int z = 0) {
        return addSprite(parent, row.picture, row.spot, z);
    }
    // A design point moved `shift` units right after the board factors
    // (pieces that wait off the board).
    Vec2 offBoard(Vec2 design, float shift) const { return pt(design) + Vec2(shift, 0); }
    // The room's pictures, one sprite a row, added to the level in row
    // order: at the row's z-order, scaled (sx, sy), then scaled meanScale
    // times the mean factor if the row says so, hidden if not shown, parked
    // if parked. False if a sprite cannot be made.
    template <std::size_t N>
    bool addRoom(const RoomRow (&rows)[N], Sprite* (&sprites)[N]) {
        return spritesOfRows(rows, sprites,
                             [this](const RoomRow& row) { return addRoomSprite(row); });
    }

    // --- services --------------------------------------------------------
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    ViewScale* viewScale = nullptr;
    Hint* hint = nullptr;
    WorkSound workSound;

protected:
    explicit Level(int number) : number_(number) {
        workSound.setTimerTarget(this, &Level::resetSnd);
    }

    // Builds the room; false makes the level's creation fail.
    virtual bool buildRoom() = 0;
    // Where the hint layer goes: the level itself unless the level keeps its
    // hint inside a content layer of its own (made here, before the room).
    virtual engine::Node* hintParent() { return this; }

    // The node in whose space the touch handlers get their points: the
    // level itself, or a content layer that scrolls inside it.
    virtual const engine::Node& touchSpace() const { return *this; }
    // The first touch of an event, in the touch space; not called while a
    // modal layer is up.
    virtual void touchBegan(Vec2 p) {}
    virtual void touchMoved(Vec2 p) {}
    virtual void touchEnded(Vec2 p) {}
    // Whether touchEnded runs while a modal layer is up (a level whose touch
    // end only tests for its end, which no overlay may hold back).
    virtual bool takesTouchEndUnderModal() const { return false; }

    float sx = 1.f;
    float sy = 1.f;

private:
    Sprite* addRoomSprite(const RoomRow& row);

    int number_;
    Board board_;
};

}  // namespace levelkit
