// The last stage of every storey: the room gets its fittings, a furniture
// panel slides in and the child drags each piece onto its black silhouette
// in the room. After the storey's last piece the next storey starts; after
// the terrace's the scene hands over to the outside view.
#pragma once

#include "engine/Types.h"
#include "levels/kit/Stages.h"

class BuildingBasement;

namespace building_basement {

class Furniture : public levelkit::Stage {
public:
    explicit Furniture(BuildingBasement& level) : level_(level) {}

    // Starts the stage of `storey` (1 to 4).
    void start(int storey);

    void pick(engine::Vec2 p) override;
    void drag(engine::Vec2 p) override;
    void missed() override;

private:
    void buildPanel();
    void buildRoom(int storey);
    void place(int piece);
    void tick(int piece);

    BuildingBasement& level_;
};

}  // namespace building_basement
