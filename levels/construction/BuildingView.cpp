#include "levels/construction/BuildingView.h"

#include "engine/Scene.h"

engine::Scene* BuildingView::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr) return nullptr;
    if (BuildingView* layer = create()) scene->addChild(layer);
    return scene;
}

BuildingView* BuildingView::create() {
    return engine::createAutoreleased<BuildingView>();
}

bool BuildingView::init() {
    return engine::Layer::init();
}

void BuildingView::update(float) {}
void BuildingView::onTouchesBegan(const std::vector<engine::Touch*>&, engine::Event*) {}
void BuildingView::onTouchesMoved(const std::vector<engine::Touch*>&, engine::Event*) {}
void BuildingView::onTouchesEnded(const std::vector<engine::Touch*>&, engine::Event*) {}
void BuildingView::onKeyReleased(engine::KeyCode, engine::Event*) {}
