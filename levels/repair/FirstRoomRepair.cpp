#include "levels/repair/FirstRoomRepair.h"

#include "engine/Scene.h"

engine::Scene* FirstRoomRepair::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr) return nullptr;
    if (FirstRoomRepair* layer = create()) scene->addChild(layer);
    return scene;
}

FirstRoomRepair* FirstRoomRepair::create() {
    return engine::createAutoreleased<FirstRoomRepair>();
}

bool FirstRoomRepair::init() {
    return engine::Layer::init();
}

void FirstRoomRepair::update(float) {}
void FirstRoomRepair::onTouchesBegan(const std::vector<engine::Touch*>&, engine::Event*) {}
void FirstRoomRepair::onTouchesMoved(const std::vector<engine::Touch*>&, engine::Event*) {}
void FirstRoomRepair::onTouchesEnded(const std::vector<engine::Touch*>&, engine::Event*) {}
void FirstRoomRepair::onKeyReleased(engine::KeyCode, engine::Event*) {}
