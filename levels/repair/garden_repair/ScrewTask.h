// The screw-tray cycle that ends the gate and the bench: a plate slides in
// from the right edge with the loose screws; one screw goes into a free
// hole; the plate swaps its load for the screwdriver, which drives that
// screw in; three seconds later the plate brings the screws back, and so on
// until every hole holds a driven screw.
//
// Hole screws: 0 free and unseen, 150 free and shown while a screw is
// carried, 250 a screw sits in the hole, 251 driven. Loose screws are 255;
// a placed one is scaled to 0 and stays on the plate's list, unseen.
//
// One screw a trip: the screws are given up the moment one is placed, so no
// second screw goes in before the screwdriver comes for the first.
#pragma once

#include <vector>

#include "levels/kit/Task.h"

namespace garden_repair {

// The cycle's pictures and points, all already on the board.
struct ScrewTray {
    using Vec2 = engine::Vec2;

    const char* screwPicture;
    const char* drivenPicture;
    Vec2 plateSpot;
    Vec2 driverSpot;
    std::vector<Vec2> traySpots;    // the loose screws on the plate
    std::vector<Vec2> holeScrews;   // a screw sitting in hole h
    std::vector<Vec2> holeSpots;    // a driven screw in hole h
    std::vector<Vec2> driverSpots;  // the screwdriver over hole h
    // A missed screw clears the free holes when it is back, or at once.
    bool clearWhenBack;
};

class ScrewTask : public levelkit::Task {
public:
    static constexpr int kScrewStep = 2;

    bool screwsOnPlate() const { return screwTrayIn; }
    int screwsDriven() const { return screwsDone; }
    int screwCount() const { return static_cast<int>(trayScrews.size()); }

    // The plate brings the loose screws (and takes the screwdriver away).
    void screwTrayEntry();
    // The plate brings the screwdriver (and takes the screws away).
    void dismissTrayEntry();

protected:
    void setTray(ScrewTray tray) { tray_ = std::move(tray); }
    // The parts of the cycle, each added to the popup where the popup's
    // drawing order puts it, off the board to the right.
    Sprite* addPlate();
    Sprite* addTrayScrew(int i);
    Sprite* addHoleScrew(int i);
    Sprite* addScrewdriver();
    // The rules of the screw step; after the parts are added.
    void screwRules();
    // The last screw is driven.
    virtual void allDriven() = 0;

    bool screwTrayIn = false;

private:
    Sprite* addSprite(const char* picture, Vec2 onBoard, bool offBoard = true);
    void clearFreeHoles();
    void placeScrew(int screw, int hole);
    void drive(int hole);
    void driverHint();
    Sprite* hole(int h) const { return holeScrews.at(static_cast<std::size_t>(h - 1)); }

    ScrewTray tray_{};
    Sprite* plate = nullptr;
    Sprite* screwdriver = nullptr;
    std::vector<Sprite*> trayScrews;
    std::vector<Sprite*> holeScrews;
    int screwsDone = 0;
};

}  // namespace garden_repair
