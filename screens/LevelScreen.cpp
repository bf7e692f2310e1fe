/*
 * Builds a wide scrolling layer from tables of pictures and animations, and turns touches on it
 * into drags or level choices. init sets the scroll offset, adds the pictures, then the two fixed
 * buttons, the tags and last the scaled tap areas. Touch-began stores the start point, which
 * touch-moved needs for its range test and touch-ended for telling a tap from a drag. A level tap
 * sets whichLevel and starts a 0.5 s timer; redirectToLevels then opens the level, and
 * leavingForLevel blocks later level and home taps.
 */
#include "screens/LevelScreen.h"

#include "app/Globals.h"
#include "app/InputSwitch.h"
#include "app/JavaSide.h"
#include "app/SceneFactory.h"
#include "app/SceneFlow.h"
#include "engine/Act.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "screens/MainScreen.h"
#include "services/Particle.h"
#include "services/ViewScale.h"

namespace {

using engine::Vec2;

// The largest 32-bit unsigned value, used as the repeat count of the looping frame animations.
constexpr unsigned kForever = 4294967295u;
constexpr float kPanoramaEnd = -2650;  // the leftmost scroll offset, times sx
constexpr float kTapTravel = 35;       // a touch that moved this far is a drag

// Level i's tap area is entry i - 1 (x, y of the lower left corner, width,
// height, in panorama units).
constexpr engine::Rect kLevelAreas[20] = {
    {225, 169, 295, 95},   {230, 7, 286, 140},    {764, 171, 279, 120},  {1052, 3, 303, 140},
    {1064, 173, 300, 158}, {1055, 336, 316, 163}, {1048, 506, 326, 155}, {1369, 171, 234, 165},
    {1702, 169, 279, 120}, {1993, 3, 303, 140},   {1999, 172, 300, 158}, {1994, 339, 316, 163},
    {1988, 511, 326, 155}, {2304, 174, 234, 165}, {2650, 162, 298, 123}, {2948, 3, 303, 140},
    {2951, 169, 300, 158}, {2948, 337, 316, 163}, {2945, 509, 326, 155}, {3260, 171, 234, 165},
};

// The 18 level tags; they only label the panorama (taps go by the areas).
struct Tag {
    const char* name;
    Vec2 position;
};
constexpr Tag kTags[18] = {
    {"Garden Repair", {910, 162}},         {"Repair Third Room", {1212, 502}},
    {"Repair Second Room", {1212, 337}},   {"Repair First Room", {1212, 160}},
    {"Repair Store Room", {1212, 25}},     {"Repair Garage", {1487, 315}},
    {"Garden Clean", {1840, 167}},         {"Clean Third Room", {2157, 506}},
    {"Clean Second Room", {2155, 337}},    {"Clean First Room", {2155, 161}},
    {"Clean Store Room", {2146, 25}},      {"Clean Garage", {2425, 313}},
    {"Decorate Garden", {2799, 161}},      {"Decorate Third Room", {3118, 513}},
    {"Decorate Second Room", {3109, 338}}, {"Decorate First Room", {3112, 164}},
    {"Decorate Store Room", {3088, 25}},   {"Decorate Garage", {3373, 321}},
};

// Sky passes: move to `to`, jump back to `back`, for ever.
struct SkyPass {
    const char* file;
    Vec2 start, to, back;
    float seconds;
};
// The first pass starts at 44 and later ones at -500, all in 18 s. The plane therefore covers 2606
// units the first time and 3150 afterwards, and flies a little faster from the second pass on.
constexpr SkyPass kPlane = {"MS_Plane.png", {44, 645}, {2650, 645}, {-500, 645}, 18};
// Here start and back are equal, so every pass of a cloud is alike. Cloud 1 drifts to the right,
// clouds 2 and 3 to the left.
constexpr SkyPass kClouds[3] = {
    {"MS_Cloud1.png", {-500, 646}, {2650, 646}, {-500, 646}, 20},
    {"MS_Cloud2.png", {2650, 628}, {-500, 628}, {2650, 628}, 25},
    {"MS_Cloud3.png", {2650, 602}, {-600, 602}, {2650, 602}, 30},
};
constexpr Vec2 kTrees[3] = {{26, 354}, {1659, 342}, {3606, 335}};

// Pictures that stand still, in the order they are added after the
// building site.
using Still = PictureAt;
constexpr Still kRepairHouse[] = {
    {"Lvl2_House.png", {1201, 356}}, {"Lvl2_Obj1.png", {867, 236}},  {"Lvl2_Obj2.png", {912, 234}},
    {"Lvl2_Obj3.png", {1238, 572}},  {"Lvl2_Obj4.png", {1510, 210}},
};
constexpr int kHoppingObject = 3;  // Lvl2_Obj3.png
constexpr Still kCleaningHouse[] = {
    {"Lvl3_House.png", {2137, 357}}, {"Lvl3_Obj1.png", {1856, 230}}, {"Lvl3_Obj2.png", {1859, 254}},
    {"Lvl3_Obj3.png", {1766, 226}},  {"Lvl3_Obj4.png", {1944, 231}}, {"Lvl3_Obj5.png", {2063, 278}},
};

// Looping frame animations of the decoration house.
struct Frames {
    const char* pattern;
    int count;
    float seconds;
    Vec2 position;
};
constexpr Frames kStoreys[5] = {
    {"Lvl4_Storey1_%d.png", 5, 1, {3100, 597}}, {"Lvl4_Storey2_%d.png", 5, 1, {3105, 404}},
    {"Lvl4_Storey3_%d.png", 7, 1, {3098, 249}}, {"Lvl4_Storey4_%d.png", 5, 1, {3098, 80}},
    {"Lvl4_Storey5_%d.png", 5, 1, {3365, 243}},
};
constexpr Frames kGarden[] = {
    {"Lvl4_Grass%d.png", 4, 0.4f, {2811, 196}},
    {"Lvl4_Bench%d.png", 2, 0.7f, {2814, 245}},
    {nullptr, 0, 0, {2813, 223}},  // the fountain stands still
    {"Lvl4_Fence%d.png", 2, 0.5f, {2805, 191}},
};

// Runs through the pictures numbered 1 to count without end, so a file must exist for each number
// in that range.
void loopFrames(engine::Node& node, const char* pattern, int count, float seconds) {
    node.runAction(act::frames(frameNames(pattern, 1, count), seconds, kForever));
}

// Takes 0.4 s in all, so it is over when the 0.5 s timer started with it fires.
void bounce(engine::Node& button) {
    button.runAction(act::seq(act::backOut(act::scaleTo(0.2f, 0.8f)), act::scaleTo(0.2f, 1)));
}

}  // namespace

engine::Scene* LevelScreen::createScene() {
    return app::createScene<LevelScreen>();
}

LevelScreen* LevelScreen::create() {
    return app::create<LevelScreen>();
}

bool LevelScreen::init() {
    if (!engine::Layer::init()) return false;
    javaside::storeRectads(false);
    listenKeys();
    board = Board::current();

    particle = Particle::create();
    ViewScale* viewScale = ViewScale::create();
    scrollLayer = engine::Layer::create();
    if (particle == nullptr || viewScale == nullptr || scrollLayer == nullptr) return false;
    addChild(particle, 100);
    addChild(viewScale, 100);
    viewScale->scaleView(this);

    addChild(scrollLayer, 0);
    // MainScreen::init sets this flag and it is used up here, so a later visit that comes from a
    // level takes the stored offset instead.
    if (isMainScreen) {
        isMainScreen = false;
        scrollLayer->setPositionX(0);
    } else {
        scrollLayer->setPositionX(lvlPosX);
    }

    buildPanorama();
    homeBtn = addBoardSprite(*this, "Setting_2.png", {62, 600}, board, 10);
    moreBtn = addBoardSprite(*this, "Setting_4.png", {970, 600}, board, 10);
    if (homeBtn == nullptr || moreBtn == nullptr) return false;
    // The tags share the panorama's layer with the pictures and are added after them, so that they
    // draw on top.
    buildTags();
    // The areas are scaled once and kept in the panorama's own coordinates, so they need no update
    // when it scrolls. Before scaling, level 1 covers x from 225 to 520 and y from 169 to 264.
    // Index 0 stays unused so that the index equals the level number.
    for (int i = 1; i <= 20; ++i) {
        const engine::Rect& r = kLevelAreas[i - 1];
        const Vec2 origin = board.at(r.origin);
        const Vec2 size = board.at(r.size.width, r.size.height);
        levelHitRects[i] = engine::Rect(origin.x, origin.y, size.x, size.y);
    }

    listenTouches();
    scheduleUpdate();
    // redirectToLevels turns input off before a level opens, so a new screen has to turn it on for
    // itself.
    TouchOn();
    return true;
}

// Adds everything in drawing order, back to front, so moving a line changes what covers what. A
// picture that cannot be created is skipped along with its animation, and the rest of the panorama
// is still built.
void LevelScreen::buildPanorama() {
    engine::Layer& pano = *scrollLayer;
    const Board& b = board;
    auto add = [&](const char* file, Vec2 design) -> engine::Sprite* {
        engine::Sprite* sprite = addBoardSprite(pano, file, design, b);
        return sprite;
    };
    using namespace act;
    auto skyPass = [&](const SkyPass& pass) {
        if (engine::Sprite* s = add(pass.file, pass.start))
            s->runAction(forever(moveTo(pass.seconds, b.at(pass.to)), place(b.at(pass.back))));
    };

    add("LevelScreen_Bg1.png", {1024, 384});
    if (engine::Sprite* bg2 = add("LevelScreen_Bg2.png", {0, 384}))
        bg2->setPositionX(b.at(1024, 0).x + 1850);
    // The sky goes in after the backgrounds and before the houses, so the plane and the clouds
    // pass behind the buildings.
    skyPass(kPlane);
    for (int i = 0; i < 3; ++i) {
        skyPass(kClouds[i]);
        if (engine::Sprite* tree = add("LS_Tree1.png", kTrees[i]))
            loopFrames(*tree, "LS_Tree%d.png", 2, 1);
    }

    // The building site.
    if (engine::Sprite* s = add("Lvl1_Buldozer1.png", {547, 264}))
        s->runAction(forever(wait(1), frames(frameNames("Lvl1_Buldozer%d.png", 1, 3), 0.3f, 1)));
    // Two moves of 0.05 s between points one unit apart make the machine shake.
    if (engine::Sprite* s = add("Lvl1_CementMachine1.png", {700, 257}))
        s->runAction(forever(moveTo(0.05f, b.at(701, 257)), moveTo(0.05f, b.at(700, 258))));
    add("Lvl1_Cement.png", {666, 193});
    if (engine::Sprite* s = add("Lvl1_Man1_1.png", {319, 194}))
        s->runAction(forever(wait(1), frames({"Lvl1_Man1_1.png", "Lvl1_Man1_2.png"}, 0.5f, 2)));
    if (engine::Sprite* s = add("Lvl1_Man2_1.png", {302, 54}))
        s->runAction(forever(wait(1), frames({"Lvl1_Man2_1.png", "Lvl1_Man2_2.png"}, 0.3f, 2)));
    add("Lvl1_CementBowl.png", {379, 41});
    // One round takes 2.5 s: out in 1 s with picture 2, back in 0.5 s with picture 1, then a 1 s
    // rest before picture 2 returns. The lambdas hold a raw pointer to the same sprite that runs
    // the action.
    if (engine::Sprite* shovel = add("Lvl1_Shovel2.png", {391, 65}))
        shovel->runAction(forever(moveTo(1, b.at(343, 50)),
                                  call([shovel] { shovel->setTexture("Lvl1_Shovel1.png"); }),
                                  moveTo(0.5f, b.at(391, 65)), wait(1),
                                  call([shovel] { shovel->setTexture("Lvl1_Shovel2.png"); })));

    // The repair house; its object 3 hops to the side and back.
    for (const Still& still : kRepairHouse) {
        engine::Sprite* s = add(still.picture, still.spot);
        // The hopping object is recognised by its address in the table, so the loop variable must
        // stay a reference; a copy would never match.
        if (s == nullptr || &still != &kRepairHouse[kHoppingObject]) continue;
        // One round is 7 s: a hop of 0.5 s, 2 s away from its place, a hop of 0.5 s back and 4 s
        // at rest.
        s->runAction(forever(jumpTo(0.5f, b.at(1280, 525), 50, 1), wait(2),
                             jumpTo(0.5f, b.at(1238, 572), 50, 1), wait(4)));
    }
    // Object 5 is a bar revealed from the top down.
    if (engine::Sprite* picture = engine::Sprite::create("Lvl2_Obj5.png")) {
        if (engine::ProgressTimer* bar = engine::ProgressTimer::create(picture)) {
            bar->setType(engine::ProgressTimer::Type::Bar);
            bar->setMidpoint({0, 1});
            bar->setBarChangeRate({0, 1});
            bar->setPercentage(100);
            bar->setPosition(b.at(1474, 242));
            pano.addChild(bar);
            // The bar starts full, so the first second of the first round changes nothing. It then
            // drops to 10 percent in 1 s and holds for 2 s, and later rounds begin by filling it
            // again.
            bar->runAction(forever(progressTo(1, 100), progressTo(1, 10), wait(2)));
        }
    }

    for (const Still& still : kCleaningHouse) add(still.picture, still.spot);

    // The decoration house.
    add("Lvl4_House.png", {3099, 356});
    for (const Frames& storey : kStoreys) {
        // The sprite starts with frame 1 of its own loop, for example Lvl4_Storey1_1.png. The
        // formatted string is a temporary, so its character pointer is valid just for this call.
        if (engine::Sprite* s = add(engine::format(storey.pattern, 1).c_str(), storey.position))
            loopFrames(*s, storey.pattern, storey.count, storey.seconds);
    }
    for (const Frames& part : kGarden) {
        // A null pattern marks the still fountain and must be tested before formatting. The name
        // is kept in a variable because its characters are used in the next statement.
        const std::string first =
            part.pattern ? engine::format(part.pattern, 1) : std::string("Lvl4_Fountain.png");
        engine::Sprite* s = add(first.c_str(), part.position);
        if (s != nullptr && part.pattern != nullptr)
            loopFrames(*s, part.pattern, part.count, part.seconds);
    }
    add("Lvl4_FenceJoint.png", {2657, 233});
    add("LS_Title1.png", {118, 220});
}

// Puts a tag picture with a text label on the panorama for each row of kTags. A tag or label that
// cannot be created is left out without stopping the others.
void LevelScreen::buildTags() {
    for (int i = 1; i <= 18; ++i) {
        const Tag& tag = kTags[i - 1];
        levelNames[i] = tag.name;
        engine::Sprite* sprite =
            addBoardSprite(*scrollLayer, "LS_levelTag.png", tag.position, board);
        if (sprite == nullptr) continue;
        engine::Label* label =
            engine::Label::createWithTTF(levelNames[i], "CARTOONIST_KOOKY.TTF", 20, engine::Size(),
                                         engine::TextHAlignment::Left, engine::TextVAlignment::Top);
        if (label == nullptr) continue;
        label->setTextColor({0, 0, 0, 255});
        label->setScale(board.mean());
        const engine::Size size = sprite->getContentSize();
        // The label is a child of the tag, so its position counts from the tag's lower left
        // corner, and half the content size is the middle. A tag of 200 by 60 would give (100,
        // 30).
        label->setPosition(size.width / 2, size.height / 2);
        sprite->addChild(label);
    }
}

// Shows a burst at tapPoint, which onTouchesEnded must have set first. That point is in panorama
// coordinates and the burst is a child of the panorama, so it scrolls along with the picture that
// was tapped.
void LevelScreen::tapParticle() {
    engine::ParticleSystem* burst = engine::ParticleSystem::create("BombFire (3).plist");
    if (burst == nullptr) return;
    burst->setPosition(tapPoint);
    burst->setScale(0.7f);
    scrollLayer->addChild(burst, 10);
}

void LevelScreen::showFullAds() {
    javaside::showInterstitial();
}

void LevelScreen::TouchOn() {
    app::TouchOn();
}

void LevelScreen::TouchOff() {
    app::TouchOff();
}

void LevelScreen::redirectToHome() {
    fadeToScene(MainScreen::createScene());
}

void LevelScreen::moreapp() {
    javaside::showMore();
}

void LevelScreen::redirectToLevels() {
    showFullAds();
    // Input goes off before the level is opened, because creating the level turns it on again. In
    // the opposite order the new level would start without input.
    TouchOff();
    leavingForLevel = openWhichLevel();
}

void LevelScreen::update(float) {}

void LevelScreen::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    firstTouchIn(*this, touches, touchStart);
}

void LevelScreen::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
    Vec2 p;
    if (!firstTouchIn(*this, touches, p)) return;
    const float x = scrollLayer->getPositionX();
    // This is the offset before the current step is applied; onTouchesEnded stores the final one.
    lvlPosX = x;
    // The test takes the finger's whole travel since touch-began on top of
    // where the panorama already is, so one long drag stops about halfway
    // to the end; a new drag goes further. A reversing drag may leave the
    // panorama a little outside the range. Both are how the screen behaves.
    const float t = x + (p.x - touchStart.x);
    // With a board factor of 1 and a panorama at -1000, a finger that has gone 825 to the left has
    // brought it to -1825. The sum is then -2650, so the next step to the left is refused.
    if (t >= board.at(kPanoramaEnd, 0).x && t <= 0) {
        scrollLayer->setPosition(scrollLayer->getPosition() + touches.front()->getDelta());
        // The delta also holds the finger's vertical movement, which is dropped here so that the
        // panorama slides only sideways.
        scrollLayer->setPositionY(0);
    }
}

void LevelScreen::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
    Vec2 p;
    if (!firstTouchIn(*this, touches, p)) return;
    // Two coordinate spaces are in use from here on: p is in the screen's space, for the fixed
    // buttons, and q in the panorama's, for the level areas. Swapping them would give wrong hits
    // as soon as the panorama has scrolled.
    const Vec2 q = scrollLayer->convertTouchToNodeSpace(touches.front());
    tapPoint = q;
    lvlPosX = scrollLayer->getPositionX();
    engine::log("%.0f,%.0f", q.x, q.y);

    // Once the change to a level has begun, no tap may change the scene
    // again; taps before it still count (the last level tapped is opened).
    if (homeBtn->getBoundingBox().containsPoint(p)) {
        if (leavingForLevel) return;
        playOnce("blub.mp3");
        bounce(*homeBtn);
        scheduleOnce(&LevelScreen::redirectToHome, 0.5f);
    } else if (moreBtn->getBoundingBox().containsPoint(p)) {
        // More games does not replace the scene, so it needs no check of leavingForLevel.
        playOnce("blub.mp3");
        bounce(*moreBtn);
        scheduleOnce(&LevelScreen::moreapp, 0.5f);
    } else if (!leavingForLevel && touchStart.distance(p) < kTapTravel) {
        // Just the straight distance between the start and end points counts, so a finger that
        // wandered off and came back is still a tap. An offset of (20, 20) is about 28 and passes,
        // while (30, 20) is about 36 and does not.
        for (int i = 1; i <= 20; ++i) {
            if (!levelHitRects[i].containsPoint(q)) continue;
            playOnce("particle_final.mp3");
            // Written at once, while the level opens 0.5 s later; redirectToLevels depends on the
            // value staying in place until then.
            whichLevel = i;
            tapParticle();
            scheduleOnce(&LevelScreen::redirectToLevels, 0.5f);
            break;
        }
    }
}

void LevelScreen::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::Back) return;
    engine::Audio::instance().stopAllEffects();  // ends the house theme for good
    unscheduleUpdate();
    // Drops a pending redirectToLevels or redirectToHome, which could otherwise fire during the
    // fade and change the scene a second time.
    unscheduleAllTimers();
    fadeToScene(MainScreen::createScene());
}
