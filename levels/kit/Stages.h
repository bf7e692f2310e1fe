// The stages of a level without popups: one part of the level takes the
// touches at a time (the walls, then the machine, then the roof...), and
// the level says which by entering it.
//
//   enum class Part { Walls, Machine, Roof };
//   levelkit::Stages<Part, 3> stages;
//   stages.add(Part::Walls, walls);     // in buildRoom()
//   stages.add(Part::Machine, machine);
//   stages.enter(Part::Machine);        // where the level moves on
//   void touchBegan(Vec2 p) override { stages.now().pick(p); }
//
// Stage ids are an enum (or int) numbered from 0 to N - 1; id 0 is the
// current stage until another is entered.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>

#include "engine/Types.h"

namespace levelkit {

// A part of the level that takes the touches while it is the current stage.
class Stage {
public:
    virtual ~Stage() = default;
    // The touch begins at p.
    virtual void pick(engine::Vec2 p) = 0;
    // The touch moves to p while the level drags what the stage picked.
    virtual void drag(engine::Vec2 p) = 0;
    // The touch ends at p while it drags (before missed()).
    virtual void release(engine::Vec2 p) {}
    // What the stage picked was let go short of where it goes.
    virtual void missed() = 0;
};

template <class Id, std::size_t N>
class Stages {
public:
    // `stage` is the one for `id`.
    void add(Id id, Stage& stage) { stages_[index(id)] = &stage; }
    // From now on `id` takes the touches.
    void enter(Id id) {
        index(id);  // an id beyond the stages throws
        current_ = id;
    }
    Id current() const { return current_; }
    bool isIn(Id id) const { return current_ == id; }
    // The current stage; asking for one never added is a programming error
    // and throws.
    Stage& now() const {
        Stage* stage = stages_[index(current_)];
        if (stage == nullptr) throw std::logic_error("no stage was added for the current id");
        return *stage;
    }

private:
    static std::size_t index(Id id) {
        const auto i = static_cast<std::size_t>(id);
        if (i >= N) throw std::out_of_range("stage id beyond the stages");
        return i;
    }

    std::array<Stage*, N> stages_{};
    Id current_{};
};

}  // namespace levelkit
