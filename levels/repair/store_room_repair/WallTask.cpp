/*
 * Runs a popup where a crack is scraped out, covered with plaster and painted over. All three
 * drags belong to step 0, so progress is kept in opacities and one flag: the crack's opacity says
 * whether scraping is left, the shovel's and brush's whether they are loaded. Scraping and
 * painting advance a little with the drag moves that touch the wall, while loading and spreading
 * start on a drop. Finishing the scraping or the spreading brings in the props for what follows,
 * and the last stroke of paint ends the task.
 */
#include "levels/repair/store_room_repair/WallTask.h"

#include "engine/Act.h"
#include "engine/ParticleSystem.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "levels/kit/Moves.h"
#include "levels/kit/Picking.h"
#include "levels/kit/TaskRoom.h"

namespace store_room_repair {
namespace {

using engine::Vec2;
// Shovel and brush: kReady empty or dry, kLoaded with cement or paint.
constexpr int kReady = levelkit::kAvailable;
// These marks are written into the tool's own opacity, so a fade or setOpacity on the shovel or
// brush would also change which drops it accepts.
constexpr int kLoaded = levelkit::kUsed;

constexpr Vec2 kCrackSpot{526, 372};
constexpr Vec2 kPlasterSpot{492, 398};
// Rest points of the scraper, the shovel and the brush, and where the
// shovel and the brush wait off the board until their steps come.
constexpr Vec2 kToolRests[] = {{921, 153}, {393, 123}, {793, 90}};
constexpr Vec2 kShovelAway{-500, 123};
constexpr Vec2 kBrushAway{1200, 90};
constexpr Vec2 kCementAway{-207, 91}, kCementIn{207, 91};
constexpr Vec2 kBucketAway{1217, 94}, kBucketIn{917, 94};
constexpr float kScraperAbove = 70.f;  // above the finger
constexpr float kDustAbove = 200.f;    // in the scraper's own space, above its centre

// The shovel's load and sweep, the brush's dip.
constexpr Vec2 kShovelScoop{270, 199}, kShovelLoaded{404, 133};
constexpr Vec2 kSweepFrom{226, 434}, kSweepTo{908, 482}, kSweepGone{1300, 482};
constexpr float kSweep = 10.f;
constexpr float kPaintComes = 11.f;  // from the start of the sweep
constexpr Vec2 kBrushDip{919, 190};

struct HintRow {
    float delay;
    Vec2 from, to;
};
constexpr HintRow kScrapeHint{0.6f, {966, 110}, {563, 350}};
constexpr HintRow kCementHint{1.5f, {424, 51}, {227, 93}};
constexpr HintRow kSpreadHint{1.7f, {433, 39}, {557, 379}};
constexpr HintRow kBucketHint{11.5f, {798, 48}, {936, 107}};
constexpr HintRow kPaintHint{1.7f, {798, 52}, {504, 404}};

// Work sounds: each plays once, and its own stop comes after this time.
constexpr float kScrapeSound = 1.31f;
constexpr float kSweepSound = 10.2f;
constexpr float kPaintSound = 0.1f;

constexpr float kBack = 0.5f;
constexpr auto kEnd = levelkit::TaskEnd::afterClose(2.f).burst(0.5f);

// A horizontal bar that fills from its left edge. The plaster bar grows from 0 to 100 percent; the
// paint bar stays full and appears by its opacity alone.
engine::ProgressTimer* makeBar(const char* picture, float percent) {
    engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::create(picture));
    bar->setType(engine::ProgressTimer::Type::Bar);
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(percent);
    return bar;
}

}  // namespace

bool WallTask::build() {
    setOpening({"fix the broken wall.mp3", 0.f, nullptr});
    add("StoreRoomRepair_WallCrackBG.png", {512, 384});
    crack = add("WallPopup_Crack.png", kCrackSpot);
    crack->setOpacity(255);
    plaster = add("WallPopup_Plaster1.png", kPlasterSpot);
    // Raised by scrape() as the crack fades. The sprite also serves as the wall's hit box, for the
    // loaded shovel and later for the brush.
    plaster->setOpacity(0);
    plasterBar = makeBar("WallPopup_Plaster6.png", 0.f);
    plasterBar->setPosition(pt(kPlasterSpot));
    addChild(plasterBar);
    paintBar = makeBar("WallPopup_ColorWall5.png", 100.f);
    paintBar->setPosition(pt(kPlasterSpot));
    paintBar->setOpacity(0);
    addChild(paintBar);
    tools[kScraper] = add("WallPopup_Tool1.png", kToolRests[0]);
    tools[kShovel] = add("WallPopup_Shovel1.png", kShovelAway);
    tools[kBrush] = add("WallPopup_Brush.png", kBrushAway);
    scraperDust = engine::ParticleSystem::create("splashTileSwamp.plist");
    const engine::Size size = tools[kScraper]->getContentSize();
    scraperDust->setPosition({size.width / 2, size.height / 2 + kDustAbove});
    scraperDust->setDuration(-1);
    scraperDust->stopSystem();
    tools[kScraper]->addChild(scraperDust);
    cement = add("WallPopup_Cement.png", kCementAway);
    bucket = add("WallPopup_Bucket.png", kBucketAway);

    // Every tool is taken whatever it is doing, as long as it has work
    // left: the scraper until the crack is out, the shovel until its sweep
    // starts (the brush's last stroke ends the task). A release sends it
    // back to where it was taken, keeping its load and the wall's marks.
    const auto stopDust = [this](int) { scraperDust->stopSystem(); };
    drag(0, {tools[kScraper]})
        .when([this](int) { return crack->getOpacity() != 0; })
        .offset({0, kScraperAbove})
        .picked([this](int) { scraperDust->resetSystem(); })
        .moving([this](int) { scrape(); })
        .backIn(kBack)
        .missed(stopDust);
    drag(0, {tools[kShovel]})
        .when([this](int) { return !sweepStarted; })
        .onto({cement, plaster},
              [this](int, int target) {
                  // Targets count from 1: the cement takes only an empty shovel, the plaster only
                  // a loaded one. An empty shovel dropped on the wall is a miss and glides back.
                  return tools[kShovel]->getOpacity() == (target == 1 ? kReady : kLoaded);
              })
        .hit([this](int, int target) { target == 1 ? loadShovel() : spread(); })
        .backIn(kBack)
        .missed(stopDust);
    // Moving the brush paints if it is loaded; dropping it on the bucket dips it if it is dry. The
    // move handler has no condition here, so paint() checks the mark itself.
    drag(0, {tools[kBrush]})
        .moving([this](int) { paint(); })
        .onto({bucket}, [this](int, int) { return tools[kBrush]->getOpacity() == kReady; })
        .hit([this](int, int) { dipBrush(); })
        .backIn(kBack)
        .missed(stopDust);
    return true;
}

void WallTask::showOpeningHint() {
    handHint(kScrapeHint.delay, pt(kScrapeHint.from), pt(kScrapeHint.to));
}

void WallTask::scrape() {
    Sprite* scraper = tools[kScraper];
    if (crack->getOpacity() == 0 || !levelkit::boxesMeet(scraper, crack)) return;
    level().playWorkSound({"1_cement_tool.mp3", kScrapeSound});
    // A touching move shifts one unit of opacity from crack to plaster. From 255 it takes 254 such
    // moves to get down to 1, and the 255th falls through to the finish below, which therefore
    // runs once.
    if (crack->getOpacity() > 1) {
        crack->setOpacity(static_cast<std::uint8_t>(crack->getOpacity() - 1));
        plaster->setOpacity(static_cast<std::uint8_t>(plaster->getOpacity() + 1));
        return;
    }
    level().resetSnd();
    scraperDust->stopSystem();
    crack->setOpacity(0);
    plaster->setOpacity(255);
    // The scraper is still in hand, because this runs from a drag move; it is let go before it
    // shrinks away.
    held.release();
    scraper->runAction(act::backIn(act::scaleTo(0.3f, 0.f)));
    tools[kShovel]->runAction(act::seq(act::wait(0.5f), act::moveTo(1.f, pt(kToolRests[1]))));
    cement->runAction(act::seq(act::wait(0.5f), act::moveTo(1.f, pt(kCementIn)),
                               act::call([] { levelkit::playOnce("Add some cement.mp3"); })));
    handHint(kCementHint.delay, pt(kCementHint.from), pt(kCementHint.to));
}

void WallTask::loadShovel() {
    Sprite* shovel = tools[kShovel];
    // Marked loaded before the animation starts, so the cement can't be used twice. If the shovel
    // is left alone, its picture changes after 0.7 s at the scoop point, and it comes to rest at
    // 1.2 s, as the cement slides off.
    shovel->setOpacity(kLoaded);
    shovel->runAction(act::seq(act::wait(0.2f), act::moveTo(0.5f, pt(kShovelScoop)),
                               act::call([shovel] { shovel->setTexture("WallPopup_Shovel2.png"); }),
                               act::moveTo(0.5f, pt(kShovelLoaded))));
    cement->runAction(act::seq(act::wait(1.2f), act::moveTo(0.5f, pt(kCementAway))));
    handHint(kSpreadHint.delay, pt(kSpreadHint.from), pt(kSpreadHint.to));
}

void WallTask::spread() {
    // Set first, since from here the shovel must run its whole path untouched: the plaster bar has
    // a timer of its own and would not wait for it.
    sweepStarted = true;
    level().playWorkSound({"2_cement_tool.mp3", kSweepSound});
    tools[kShovel]->runAction(act::seq(act::moveTo(0.2f, pt(kSweepFrom)),
                                       act::moveTo(kSweep, pt(kSweepTo)),
                                       act::moveTo(0.5f, pt(kSweepGone))));
    plasterBar->runAction(act::seq(act::wait(0.2f), act::progressTo(kSweep, 100.f)));
    tools[kBrush]->runAction(
        act::seq(act::wait(kPaintComes), act::moveTo(0.5f, pt(kToolRests[2]))));
    bucket->runAction(act::seq(act::wait(kPaintComes), act::moveTo(0.5f, pt(kBucketIn)),
                               act::wait(0.5f),
                               act::call([] { levelkit::playOnce("paint the wall.mp3"); })));
    handHint(kBucketHint.delay, pt(kBucketHint.from), pt(kBucketHint.to));
}

void WallTask::dipBrush() {
    Sprite* brush = tools[kBrush];
    brush->setOpacity(kLoaded);
    brush->runAction(act::seq(act::wait(0.2f), act::moveTo(0.5f, pt(kBrushDip)),
                              act::call([brush] { brush->setTexture("WallPopup_Brush2.png"); }),
                              act::moveTo(0.5f, pt(kToolRests[2]))));
    bucket->runAction(act::seq(act::wait(1.2f), act::moveTo(0.5f, pt(kBucketAway))));
    handHint(kPaintHint.delay, pt(kPaintHint.from), pt(kPaintHint.to));
}

void WallTask::paint() {
    Sprite* brush = tools[kBrush];
    if (brush->getOpacity() != kLoaded || !levelkit::boxesMeet(brush, plaster)) return;
    level().playWorkSound({"paint_brush.mp3", kPaintSound});
    // Painting goes by touching moves too: the layer climbs from 0 to 254 in 254 moves, and the
    // 255th makes it fully opaque and ends the task.
    if (paintBar->getOpacity() <= 253) {
        paintBar->setOpacity(static_cast<std::uint8_t>(paintBar->getOpacity() + 1));
        return;
    }
    level().resetSnd();
    held.release();
    levelkit::vanish(brush, 0.5f);
    paintBar->setOpacity(255);
    end(kEnd);
}

}  // namespace store_room_repair
