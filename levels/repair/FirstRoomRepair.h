// Level 5: the first living room with six broken objects (lamp, photo
// frames, sofa, armchair, wooden chair, table). A tap on an object with a
// task arrow opens its task popup, in which the child repairs it step by
// step; after the sixth task the in-level panel completes the level.
//
// The build, the touch routing, the room tap and the task end live in
// FirstRoomRepair.cpp; the steps of the tasks in FirstRoomRepairTasks*.cpp.
#pragma once

#include <functional>
#include <vector>

#include "engine/Layer.h"
#include "levels/LevelKit.h"
#include "levels/TaskCounter.h"
#include "levels/WorkSound.h"

namespace engine {
class ProgressTimer;
class Scene;
class Sprite;
}  // namespace engine
class Hint;
class Particle;
class setting_penal;

class FirstRoomRepair : public engine::Layer {
public:
    enum Task : int { kLamp = 1, kFrames, kSofa, kArmchair, kWoodenChair, kTable };
    static constexpr int kTasks = 6;

    static engine::Scene* createScene();
    static FirstRoomRepair* create();

    ~FirstRoomRepair() override = default;
    void update(float dt) override;
    bool init() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // Counts `task` once; the sixth counted task completes the level.
    void checkViewCmplt(int task);
    void tapSound();
    void putSound();
    void resetSnd();
    void TouchOn();

    FirstRoomRepair() = default;

private:
    using Sprite = engine::Sprite;
    using Vec2 = engine::Vec2;
    template <std::size_t N>
    using SpriteSlots = levelkit::Slots<Sprite*, N>;

    // One of the two sewing popups: the sofa (two tears) or the armchair.
    struct Sewing {
        int task = 0;
        engine::Layer* popup = nullptr;
        Sprite* roomObject = nullptr;
        Sprite* plate = nullptr;
        SpriteSlots<3> reels;
        Sprite* needle = nullptr;
        levelkit::Slots<engine::ProgressTimer*, 2> tears;
        levelkit::Slots<engine::ProgressTimer*, 2> stitches;
        int tearCount = 0;
    };

    Vec2 pt(Vec2 design) const { return {design.x * sx, design.y * sy}; }
    Sprite* addSprite(engine::Node* parent, const char* picture, Vec2 design);

    // --- build -----------------------------------------------------------
    void buildRoom();
    void buildLampPopup();
    void buildFramesPopup();
    void buildSewingPopup(Sewing& sewing);
    void buildWoodenChairPopup();
    void buildTablePopup();

    // --- room and task protocol -------------------------------------------
    void roomTap(Vec2 p);
    bool roomObjectHit(int task, Vec2 p) const;
    void showOpeningHint(int task);
    // The touch handlers of the open popup of `task`.
    void popupBegan(int task, Vec2 p);
    void popupMoved(int task, Vec2 p);
    void popupEnded(int task);
    // tapSound, hand hidden, dragging; the piece's start kept for a missed
    // drop; the index kept and the piece raised when the step says so.
    void startDrag();
    void pickPiece(engine::Node* piece, int index = 0, bool raise = false);
    // The popup closes as the task-end table says, with the step burst and
    // resetSnd; `beforeShrink` runs as the popup starts to shrink.
    void endTask(int task, std::function<void()> beforeShrink = {});
    void completeTask(int task);
    // "put.mp3" 0.3 s after a drop (one sound for drops within that time).
    void putSoundLater();

    // --- tasks -----------------------------------------------------------
    void lampBegan(Vec2 p);
    void lampMoved(Vec2 p);
    void lampEnded();

    void framesBegan(Vec2 p);
    void framesMoved(Vec2 p);
    void framesEnded();
    void dropFrameOnPlate(int i);
    void dropBentNailOnPlate(int j);
    void dropTrayNail(int k, int n);
    void hammerNail(int l);
    void hangFrame(int i);
    void plateTrip(float delay, std::function<void()> then);
    Vec2 frameHintOffset(Vec2 p) const;
    int firstNailWithMark(int mark) const;

    void sewingBegan(Sewing& s, Vec2 p);
    void sewingMoved(Sewing& s, Vec2 p);
    void sewingEnded(Sewing& s);
    void sewTear(Sewing& s, int i);
    int firstUnsewnTear(const Sewing& s) const;
    void hintTowardTear(const Sewing& s, float delay);

    void woodenChairBegan(Vec2 p);
    void woodenChairMoved(Vec2 p);
    void woodenChairEnded();

    void tableBegan(Vec2 p);
    void tableMoved(Vec2 p);
    void tableEnded();
    int firstGlassInTable() const;

    // --- state -----------------------------------------------------------
    float sx = 1.f, sy = 1.f;
    int taskStep = 0;
    int pickedIndex = 0;
    levelkit::TaskCounter finishedTasks{kTasks};
    bool isDragging = false;
    Vec2 dragStart;
    levelkit::WorkSound workSound;
    int glassOnPlate = 0;

    setting_penal* panel = nullptr;
    Hint* hint = nullptr;
    Particle* particle = nullptr;

    // --- room --------------------------------------------------------------
    Sprite* background = nullptr;
    SpriteSlots<2> miscObjects;
    Sprite* framesObject = nullptr;
    Sprite* armchairObject = nullptr;
    Sprite* tableObject = nullptr;
    Sprite* sofaObject = nullptr;
    Sprite* lampObject = nullptr;
    Sprite* woodenChairParts[2] = {};
    SpriteSlots<kTasks> taskArrows;
    levelkit::Slots<Vec2, kTasks> arrowSpots;
    levelkit::Slots<engine::Layer*, kTasks> popups;

    // --- lamp --------------------------------------------------------------
    engine::Layer* lampPopup = nullptr;
    Sprite* bulbGlow = nullptr;
    Sprite* bulb = nullptr;
    Sprite* fittedBulb = nullptr;

    // --- photo frames ------------------------------------------------------
    engine::Layer* framesPopup = nullptr;
    Sprite* framesPlate = nullptr;
    SpriteSlots<2> bentNails;
    SpriteSlots<2> trayNails;
    SpriteSlots<2> newNails;
    SpriteSlots<4> pictureFrames;
    Sprite* hammer = nullptr;
    Vec2 framesPlateSpot;
    levelkit::Slots<Vec2, 2> framePlateSpots;
    levelkit::Slots<Vec2, 2> bentNailPlateSpots;
    levelkit::Slots<Vec2, 2> trayNailSpots;
    levelkit::Slots<Vec2, 2> hammerStrikeSpots;
    levelkit::Slots<Vec2, 4> frameSpots;
    Vec2 hammerRestSpot;

    // --- sofa and armchair -------------------------------------------------
    Sewing sofa;
    Sewing armchair;

    // --- wooden chair ------------------------------------------------------
    engine::Layer* woodenChairPopup = nullptr;
    Sprite* fixedLeg = nullptr;
    Sprite* chairBody = nullptr;
    Sprite* glueGun = nullptr;
    Sprite* looseLeg = nullptr;
    Sprite* glue = nullptr;

    // --- table -------------------------------------------------------------
    engine::Layer* tablePopup = nullptr;
    Sprite* backGlass = nullptr;
    SpriteSlots<8> glassPieces;
    Sprite* fixedFrontGlass = nullptr;
    Sprite* tableFrame = nullptr;
    Sprite* tablePlate = nullptr;
    Sprite* newFrontGlass = nullptr;
};
