#include "levels/cleaning/third_floor_cleaning/SpiderTask.h"

#include <string>
#include <vector>

#include "engine/Act.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "levels/kit/Moves.h"

namespace third_floor_cleaning {
namespace {

using engine::Vec2;

constexpr levelkit::PictureAt kBackground{"TFC_Lyr_SpiderBg.png", {512, 384}};
constexpr levelkit::PictureAt kNet{"TFC_Lyr_Spider_Net.png", {512, 384}};
constexpr const char* kThread = "TFC_Lyr_Spider_web.png";
constexpr const char* kDead = "TFC_Lyr_Spider_4.png";
const std::vector<std::string> kLegs = {"TFC_Lyr_Spider_1.png", "TFC_Lyr_Spider_2.png",
                                        "TFC_Lyr_Spider_3.png"};
constexpr float kLegFrame = 0.5f;

// Each spider's x; its y is drawn from the range when the level is built.
constexpr float kSpiderX[SpiderTask::kSpiders] = {165, 412, 643, 870};
constexpr int kLowestY = 200;
constexpr int kHighestY = 300;
// The thread's lower end, below the spider's centre (its own units).
constexpr float kThreadBelow = 20.f;

// The random draws of the crawl and the fall, closed ranges.
struct Range {
    int lo;
    int hi;
    int draw() const { return engine::randomInt(lo, hi); }
};
constexpr Range kCrawlDistance{-100, 100};  // design units, not scaled
constexpr Range kCrawlSeconds{1, 4};        // the leg start, and each way
constexpr Range kFallSideways{-100, 100};
constexpr Range kFallHeight{300, 350};
constexpr Range kFallSpin{-360, 360};
constexpr float kFallDrop = -400.f;
constexpr float kFallSeconds = 1.f;

constexpr levelkit::WorkSoundRow kWebSound{"duster cleaning.mp3", kRubSoundSeconds, true};
constexpr auto kEnd = levelkit::TaskEnd::afterClose(1.f, 1.f);
constexpr float kOpenTaskUntil = 2.f;

}  // namespace

bool SpiderTask::build() {
    setVoices("Tap on spider.mp3");
    add(kBackground);
    net = add(kNet);
    net->setOpacity(255);
    int y[kSpiders] = {};
    for (int& drawn : y) drawn = engine::randomInt(kLowestY, kHighestY);
    const Vec2 scale{level().board().sx, level().board().sy};
    for (int n = 1; n <= kSpiders; ++n) {
        Sprite* spider = add(kLegs[0], {kSpiderX[n - 1], static_cast<float>(y[n - 1])});
        const bool mirrored = n % 2 == 0;
        spider->setFlippedX(mirrored);
        Sprite* thread = Sprite::create(kThread);
        thread->setScale(scale.x, scale.y);
        thread->setFlippedX(mirrored);
        const engine::Size own = spider->getContentSize();
        thread->setPosition(
            {own.width / 2, own.height / 2 - kThreadBelow + thread->getContentSize().height / 2});
        spider->addChild(thread, -1);
        spiders[n] = spider;
        threads[n] = thread;
    }
    for (int n = 1; n <= kSpiders; ++n) crawl(n);
    addRules();
    return true;
}

// A touch kills every spider under the finger, unless the duster is in
// hand, and goes on to the duster. The duster rubs the web; the end comes
// on the first move after the web has gone. Every touch end once the
// spiders are dead brings the duster (back) to its work point: each such
// glide replaces the one still on its way, so that the duster comes to
// rest there however many taps there are, and the web voice waiting on the
// duster runs on.
void SpiderTask::addRules() {
    tap(0, {spiders[1], spiders[2], spiders[3], spiders[4]})
        .when([this](int) { return !held.isDragging(); })
        .every()
        .passOn()
        .picked([this](int n) { kill(n); });
    drag(0, {tool(Room::kDuster)})
        .idle()
        .keepHint()
        .movingAt([this](int, Vec2 p) {
            if (!dust(p, net, kWebSound)) return;
            tools().slide(Room::kDuster, tools().rest(), 0.f, 1.f);
            roomObject()->setVisible(false);
            finish(kEnd, kOpenTaskUntil);
        })
        .stays();
    lift(0).picked([this](int) {
        if (allKilled()) tools().glide(Room::kDuster, tools().work(), 0.5f, 0.5f);
    });
}

// The legs start after a random wait; the spider bobs along its thread by
// its own distance and pace, for ever.
void SpiderTask::crawl(int n) {
    Sprite* spider = spiders[n];
    const float d = static_cast<float>(kCrawlDistance.draw());
    const float legsAfter = static_cast<float>(kCrawlSeconds.draw());
    spider->runAction(act::seq(act::wait(legsAfter), act::call([spider] {
                                   spider->runAction(
                                       act::forever(act::frames(kLegs, kLegFrame, 1)));
                               })));
    const float down = static_cast<float>(kCrawlSeconds.draw());
    const float up = static_cast<float>(kCrawlSeconds.draw());
    spider->runAction(act::forever(act::moveBy(down, {0, -d}), act::moveBy(up, {0, d})));
}

bool SpiderTask::allKilled() const {
    for (const Sprite* spider : spiders)
        if (spider->getTag() != kKilled) return false;
    return true;
}

// A dead spider under the finger dies again: its fall starts over.
void SpiderTask::kill(int n) {
    Sprite* spider = spiders[n];
    levelkit::playOnce("spider kill.mp3");
    spider->stopAllActions();
    threads[n]->runAction(act::scaleTo(0.2f, level().board().sx, 0.f));
    spider->setTexture(kDead);
    const float sideways = static_cast<float>(kFallSideways.draw());
    const float height = static_cast<float>(kFallHeight.draw());
    const float spin = static_cast<float>(kFallSpin.draw());
    spider->runAction(
        act::seq(act::together(act::jumpBy(kFallSeconds, {sideways, kFallDrop}, height, 1),
                               act::rotateBy(kFallSeconds, spin)),
                 act::call([spider] { spider->setOpacity(0); })));
    spider->setTag(kKilled);
    if (allKilled()) levelkit::playLater(tool(Room::kDuster), 1.f, "Remove Spider Web.mp3");
}

}  // namespace third_floor_cleaning
