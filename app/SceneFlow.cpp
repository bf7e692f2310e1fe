#include "app/SceneFlow.h"

#include "app/Globals.h"
#include "app/InputSwitch.h"
#include "app/JavaSide.h"
#include "engine/Director.h"
#include "engine/Transition.h"

namespace {

LevelSceneMaker levelSceneMaker = nullptr;

}  // namespace

bool fadeToScene(engine::Scene* scene) {
    if (scene == nullptr) return false;
    engine::TransitionFade* fade = engine::TransitionFade::create(kSceneFadeSeconds, scene);
    if (fade == nullptr) return false;
    engine::Director::instance().replaceScene(fade);
    return true;
}

void setLevelSceneMaker(LevelSceneMaker maker) {
    levelSceneMaker = maker;
}

bool openWhichLevel() {
    if (levelSceneMaker != nullptr && fadeToScene(levelSceneMaker(whichLevel))) return true;
    // Whoever opens a level may have switched input off (the level select
    // does); a level that does not open must not leave the game deaf.
    app::TouchOn();
    return false;
}

void openLevelFromSelect(int level) {
    whichLevel = level;
    javaside::showInterstitial();
    app::TouchOff();
    openWhichLevel();
}
