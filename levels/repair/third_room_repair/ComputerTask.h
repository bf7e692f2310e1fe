// Level 7, task 2: the computer, over two popups. The monitor popup shows
// the monitor; a tap on its screen lays the inside popup (the opened case)
// over it. There the screwdriver takes out the four case screws by itself,
// two damaged circuits go onto the plate and three new ones into their
// places, the soldering tool solders them by itself, the screws go back and
// the screwdriver tightens them; a tap on the cover closes the case and the
// monitor starts up.
//
// Every touch comes through the monitor popup, which stays open under the
// inside popup; the steps say in which popup their pieces lie.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "levels/kit/Basics.h"
#include "levels/repair/third_room_repair/TerraceTask.h"

namespace third_room_repair {

class ComputerTask : public TerraceTask {
public:
    explicit ComputerTask(Sprite* computer);

    engine::Layer* insidePopup() const { return inside; }
    int trayScrews() const { return trayScrewCount; }

private:
    bool build() override;
    void buildInside();
    void showOpeningHint() override;

    void openCase();
    // The screwdriver's run over the four working points; the first run
    // also carries the screws to the plate.
    void screwdriverRun(bool takesScrewsOut);
    void screwSound();
    void showTrayScrew();
    void removeCircuit(int k);
    void putCircuit(int k);
    void solder();
    void putScrewBack(int k, int hole);
    void closeCase();

    int firstWithMark(const levelkit::Slots<Sprite*, 2>& pieces) const;
    int firstNewCircuit() const;
    void screwdriverHint();
    void damagedCircuitHint(float delay);
    void newCircuitHint(float delay);
    void solderHint();

    // A sprite of the inside popup.
    Sprite* addInside(const std::string& picture, Vec2 design, int z = 0);

    engine::Layer* inside = nullptr;
    Sprite* screen = nullptr;
    Sprite* startMessage = nullptr;
    levelkit::Slots<Sprite*, 2> damagedCircuits;
    levelkit::Slots<Sprite*, 3> circuitPlaces;
    Sprite* cover = nullptr;
    levelkit::Slots<Sprite*, 4> caseScrews;
    levelkit::Slots<Sprite*, 4> screwRings;
    Sprite* plate = nullptr;
    Sprite* screwdriver = nullptr;
    levelkit::Slots<Sprite*, 4> plateScrews;
    Sprite* flyingScrew = nullptr;
    levelkit::Slots<Sprite*, 2> plateCircuits;
    levelkit::Slots<Sprite*, 3> newCircuits;
    Sprite* solderingTool = nullptr;
    int trayScrewCount = 0;
};

}  // namespace third_room_repair
