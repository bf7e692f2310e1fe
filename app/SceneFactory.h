// The two factories every scene layer of the game uses.
//
// app::create<L>() allocates without throwing, runs init() (a failure
// deletes the object and yields null) and hands the object to reference
// counting. The object is value-initialised (new L()): for a class whose
// default constructor is not user-provided that zero-fills every member
// before the constructors run; member default initialisers (= nullptr, = 0)
// give the same start explicitly and are the preferred way. Zero-filling the
// memory of an object with virtual functions by hand would be undefined.
//
// app::createScene<L>() returns a new scene holding one new L at z-order
// 0, or null when L cannot be created; whoever asked then stays on the
// running scene.
#pragma once

#include "engine/Ref.h"
#include "engine/Scene.h"

namespace app {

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

}  // namespace app
