#include "levels/construction/BuildingOuterView.h"

engine::Scene* BuildingOuterView::createScene() {
    return level::createScene<BuildingOuterView>();
}

BuildingOuterView* BuildingOuterView::create() {
    return level::create<BuildingOuterView>();
}
