// What every level scene does when it is created, in one place.
//
// A level's init() runs, in this order:
//
//   bool GardenRepair::init() {
//       if (!engine::Layer::init()) return false;
//       level::begin(*this);                      // "rectads" = false + flush, key listener
//       ... sx, sy ...
//       level::ServiceLayout layout;              // panel, particle, ViewScale at 100
//       layout.hintZ = 99;                        // the level's own z-orders
//       if (!level::addServices(*this, layout, services)) return false;
//       ... build the room and its task popups ...
//       level::finish(*this);                     // touch listener, update, TouchOn
//       return true;
//   }
//
// and its two factories are one line each:
//
//   GardenRepair* GardenRepair::create() { return level::create<GardenRepair>(); }
//   engine::Scene* GardenRepair::createScene() { return level::createScene<GardenRepair>(); }
//
// The factories, the input switch and the table of level facts are the
// frame's (app/SceneFactory.h, app/InputSwitch.h, app/LevelFacts.h); the
// levels use them under these names too.
#pragma once

#include "app/InputSwitch.h"
#include "app/LevelFacts.h"
#include "app/SceneFactory.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

class Hint;
class Particle;
class setting_penal;
class ViewScale;

namespace level {

// The services a level keeps. The ViewScale is returned too, although most
// levels do not keep it.
struct LevelServices {
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    ViewScale* viewScale = nullptr;
    Hint* hint = nullptr;
};

using app::create;
using app::createScene;
using app::kOutsideView;
using app::ServiceLayout;
using app::serviceLayoutOf;
using app::TouchOff;
using app::TouchOn;

// "rectads" = false, stored and flushed; a key listener bound to the
// level's onKeyReleased.
void begin(engine::Layer& level);

// Creates the panel, the particle layer, the ViewScale (pointed at `level`)
// and, if the layout says so, the hint layer(s), and adds them to `level`
// (the hints to `hintParent` when one is given, as the outside view of
// level 2 does with its scrolling content). Returns false if one of them
// cannot be created; the level's init() then fails.
bool addServices(engine::Layer& level, const ServiceLayout& layout, LevelServices& out,
                 engine::Node* hintParent = nullptr);

// The hint layer(s) of the layout alone, added to `parent`; the first is
// kept in out.hint.
bool addHints(engine::Node& parent, const ServiceLayout& layout, LevelServices& out);

// The all-at-once touch listener bound to the level's three touch handlers
// (a cancelled touch counts as ended), the per-frame update, and TouchOn().
void finish(engine::Layer& level);


// --- Levels whose room is not built yet -----------------------------------

// Builds a level with an empty room: begin, the services of its table entry
// (the outside view puts its hint into a content layer), finish.
bool buildEmptyRoom(engine::Layer& level, int entry, LevelServices& out);

// The shape of a level whose room is not built yet: it does everything the
// creation of a level asks for, and its room is empty.
template <int Entry>
class EmptyRoom : public engine::Layer {
public:
    bool init() override {
        return engine::Layer::init() && buildEmptyRoom(*this, Entry, services_);
    }
    void update(float) override {}
    const LevelServices& services() const { return services_; }

protected:
    EmptyRoom() = default;
    LevelServices services_;
};

}  // namespace level
