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
// level::create<L>() allocates without throwing, runs init() (a failure
// deletes the object and yields null) and hands the object to reference
// counting. The object is value-initialised (new L()): for a class whose
// default constructor is not user-provided that zero-fills every member
// before the constructors run; member default initialisers (= nullptr, = 0)
// give the same start explicitly and are the preferred way. Zero-filling the
// memory of an object with virtual functions by hand would be undefined.
//
// level::createScene<L>() returns a new scene holding one new L at z-order
// 0, or null when L cannot be created; the level table then stays on the
// running scene.
#pragma once

#include <initializer_list>

#include "engine/Layer.h"
#include "engine/Ref.h"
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

// Where a level puts its services. They are always created and added in the
// order panel, particle, ViewScale, hint; equal z-orders draw in that order.
struct ServiceLayout {
    int panelZ = 100;  // 110 in the garage cleaning
    int particleZ = 100;
    int viewScaleZ = 100;
    bool hasHint = true;  // false only in the garden decoration
    int hintZ = 99;       // 100 or 200 in some levels
    int hintCount = 1;    // the store-room cleaning creates eleven; the first is kept
};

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

// The engine's single input switch: all input of all nodes.
void TouchOn();
void TouchOff();

template <class L>
L* create() {
    return engine::createAutoreleased<L>();
}

template <class L>
engine::Scene* createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr) return nullptr;
    L* layer = L::create();
    if (layer == nullptr) return nullptr;  // the scene goes with the frame's pool
    scene->addChild(layer, 0);
    return scene;
}

// The room photo of the decoration levels: empties the texture cache, hides
// `hidden` (the sliding panels and the in-level panel), renders `level` into
// a 1024 x 768 picture, shows them again at once and saves the picture as
// kPhotoFile in the writable folder. When the file is written the full path
// goes to the debug log and the Java side's SaveImageAndroidJNI gets true.
// Returns at once; every call takes a new photo over the old file.
constexpr const char* kPhotoFile = "Brastovelline.png";
void capturePhoto(engine::Layer& level, std::initializer_list<engine::Node*> hidden);

// The services' z-orders of every level, built or not, in one table:
// entries 1 to 20 are the levels, kOutsideView is level 2's second scene
// (anything else reads as entry 0, the common layout).
constexpr int kOutsideView = 21;
const ServiceLayout& serviceLayoutOf(int entry);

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
