// Level 13, the table: a tap opens the drawer, seven loose objects are
// dragged into it one at a time, and a tap on the drawer shuts it.
#pragma once

#include "levels/cleaning/third_floor_cleaning/TerraceTask.h"
#include "levels/kit/Basics.h"

namespace third_floor_cleaning {

class TableTask : public TerraceTask {
public:
    static constexpr int kObjects = 7;

    TableTask(Sprite* table, Sprite* tableObjects) : roomObjects(tableObjects) {
        setRoomObjects({table});
    }

    int placedCount() const { return placed; }

private:
    bool build() override;
    void showOpeningHint() override;
    void addRules();

    void objectArrows() const;
    bool isLoose(int k) const;
    bool allPlaced() const;
    void openDrawer();
    void closeDrawer();
    void pick(int k);
    void place(int k);
    void sendHome(int k);

    Sprite* roomObjects = nullptr;  // the room's picture of the objects
    Sprite* drawer = nullptr;
    Sprite* top = nullptr;  // its tag arms the drawer: 1 a tap is taken, 0 not
    levelkit::Slots<Sprite*, kObjects> objects;
    bool drawerOpen = false;
    int selected = 0;  // the object being dragged
    int placed = 0;
};

}  // namespace third_floor_cleaning
