// The class a level derives from: LevelScene<ItsClass, itsNumber> on the
// level base (Level, or TaskRoom for a room of task popups) gives the level
// the two factories the level table calls.
#pragma once

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "levels/kit/Level.h"

namespace levelkit {

// The factories of level class L with number N, on the level base `Base`
// (Level, or a frame built on it such as TaskRoom). L's default constructor
// must be public.
template <class L, int N, class Base = Level>
class LevelScene : public Base {
public:
    static constexpr int kNumber = N;

    // A new scene holding one new L at z-order 0; null when L cannot be
    // created (the level table then stays on the running scene).
    static engine::Scene* createScene() {
        engine::Scene* scene = engine::Scene::create();
        if (scene == nullptr) return nullptr;
        L* layer = create();
        if (layer == nullptr) return nullptr;  // the scene goes with the frame's pool
        scene->addChild(layer, 0);
        return scene;
    }
    // Allocates without throwing and value-initialises L, runs init() (a
    // failure deletes it and yields null) and hands it to reference counting.
    static L* create() { return engine::createAutoreleased<L>(); }

protected:
    LevelScene() : Base(N) {}
};

}  // namespace levelkit
