#include "app/SceneFlow.h"

#include "engine/Director.h"
#include "engine/Transition.h"

bool fadeToScene(engine::Scene* scene) {
    if (scene == nullptr) return false;
    engine::TransitionFade* fade = engine::TransitionFade::create(kSceneFadeSeconds, scene);
    if (fade == nullptr) return false;
    engine::Director::instance().replaceScene(fade);
    return true;
}
