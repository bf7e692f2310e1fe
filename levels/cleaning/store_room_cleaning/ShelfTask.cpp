/*
 * Sets up a matching puzzle of six loose parts and six invisible places, joined by one drag rule
 * that compares their tags. A tag is first a fitting key and is overwritten with kPlaced or kTaken
 * when a part lands, so the tags alone hold the progress. After each landing or return home,
 * standFunc() renews the arrows or, with no loose part left, ends the task.
 */
#include "levels/cleaning/store_room_cleaning/ShelfTask.h"

#include "engine/Act.h"
#include "levels/kit/InputLock.h"
#include "levels/kit/Level.h"

namespace store_room_cleaning {
namespace {

using engine::Vec2;

constexpr Opening kOpening{"put all objects in shelf at correct place.mp3", 0.f, nullptr};

struct PartRow {
    Vec2 home;
    float rotation;  // degrees, clockwise
    int key;
};
// The stand's pieces 1 to 6, "Lyr_standPart_%d.png": pieces 3 and 5 lie turned and share
// their key.
constexpr int kTurnedKey = 10;
// Keys share the tag with kPlaced and kTaken, so no key may equal 50 or 100.
constexpr PartRow kPartRows[ShelfTask::kParts] = {
    {{540, 55}, 0, 1},
    {{843, 62}, 0, 2},
    {{731, 89}, 90, kTurnedKey},
    {{110, 85}, 0, 4},
    {{265, 70}, -90, kTurnedKey},
    {{946, 105}, 0, 6},
};
struct PlaceRow {
    Vec2 spot;
    int key;
};
constexpr PlaceRow kPlaceRows[ShelfTask::kParts] = {
    {{501, 264}, 1}, {{445, 494}, 2},          {{585, 585}, kTurnedKey},
    {{585, 383}, 4}, {{507, 582}, kTurnedKey}, {{503, 385}, 6},
};
constexpr float kPlaceScale = 0.5f;
constexpr float kStraighten = 0.5f;
constexpr float kOntoPlace = 0.3f;
constexpr float kHome = 0.4f;
constexpr float kLock = 0.4f;
constexpr int kHeldZ = 2, kLyingZ = 1;
constexpr float kCloseAfter = 0.5f;
constexpr Vec2 kFilledStand{361, 377};

}  // namespace

ShelfTask::ShelfTask(Frame& frame, Sprite* roomFuelStand, Sprite* roomPart1, Sprite* roomPart2)
    : CarryTask(frame, kOpening, roomFuelStand), roomParts{roomPart1, roomPart2} {}

bool ShelfTask::build() {
    add("StoreRoomCleaning_Layer_Pop_Bg.png", {512, 384});
    add("Layer_FuelStand.png", {525, 391});
    for (int i = 1; i <= kParts; ++i) {
        parts[i] = add(engine::format("Lyr_standPart_%d.png", i), kPartRows[i - 1].home);
        parts[i]->setRotation(kPartRows[i - 1].rotation);
        parts[i]->setTag(kPartRows[i - 1].key);
    }
    const float s = kPlaceScale * openScale();
    for (int i = 1; i <= kParts; ++i) {
        places[i] = add("LiquidDrop.png", kPlaceRows[i - 1].spot);
        places[i]->setScale(s);
        // The places are never seen; they supply only a position, an area and a tag to match.
        places[i]->setVisible(false);
        places[i]->setOpacity(0);
        places[i]->setTag(kPlaceRows[i - 1].key);
    }
    addRules();
    return true;
}

void ShelfTask::standFunc() {
    if (hasEnded()) return;
    if (!pointAtItemsLeft(parts, kPlaced)) return;
    // The room's stand changes at once, behind the popup, which starts to shrink 0.5 s later.
    finish(kCloseAfter, [this] {
        roomObject()->setTexture("Fuel_Stand_Filled.png");
        roomObject()->setPosition(level().pt(kFilledStand));
        for (Sprite* part : roomParts) part->setVisible(false);
    });
}

// Every part under the finger that lies loose is taken in turn and
// straightens up; the last one follows the finger. Let go over a free place
// of its own key it goes onto it, anywhere else it goes home.
void ShelfTask::addRules() {
    // A filled place carries kTaken, which equals no key, so the match also keeps it from being
    // used twice. If one turned part has filled place 5, the other compares its 10 with 100 there,
    // fails, and fits only place 3.
    levelkit::StepRule& rule =
        takeEvery(parts, kPlaced)
            .picked([this](int i) {
                parts[i]->runAction(act::rotateTo(kStraighten, 0));
                parts[i]->setLocalZOrder(kHeldZ);
                arrows().hideAll();
            })
            .onto(pieces(places),
                  [this](int i, int j) { return places[j]->getTag() == parts[i]->getTag(); })
            .hit([this](int i, int j) { placePart(parts[i], places[j]); });
    homeOnMiss(rule, parts, [](int i) { return kPartRows[i - 1].home; },
               {kHome, kLyingZ, kLock, [this] { standFunc(); }});
}

void ShelfTask::placePart(Sprite* part, Sprite* place) {
    level().putSoundLater(0.3f);
    // standFunc() waits for the 0.3 s glide, so the task can't end before the last part has
    // landed.
    part->runAction(act::seq(act::moveTo(kOntoPlace, place->getPosition()),
                             act::call([this] { standFunc(); })));
    part->setLocalZOrder(kLyingZ);
    // Both tags change at once, not on landing, so the part already counts as placed while it
    // glides.
    part->setTag(kPlaced);
    place->setTag(kTaken);
    // The 0.4 s lock outlasts the 0.3 s glide, so standFunc() has had its turn before input
    // returns.
    levelkit::holdInput(this, kLock);
}

}  // namespace store_room_cleaning
