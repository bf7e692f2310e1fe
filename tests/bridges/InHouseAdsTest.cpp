// The in-house ad layer in the engine as the headless runner drives it:
// frames of 1/60 s, touches through the event dispatcher, the back key.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "bridges/InHouseAds.h"
#include "engine/FileUtils.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "testing/TempFolder.h"

namespace {

using engine::Vec2;

// Puts the ad layer in a running scene with known picture sizes, a fixed random seed and cleared
// globals, so that positions, frame counts and picks repeat from run to run.
class InHouseAdsTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The ad pictures are not shipped; their placeholders get the sizes
        // of full-screen pictures, so the close area lies on the full ad.
        assets.write("placeholder-sizes.txt",
                     "BannerAd_and_8.png 728 90\n"
                     "FullAd_and_land_9.png 1024 768\n"
                     "FullAd_and_por_9.png 768 1024\n"
                     "close.png 54 54\n");
        // The search paths belong to a shared instance, so they are kept here for TearDown to put
        // back.
        savedSearchPaths = engine::FileUtils::instance().getSearchPaths();
        engine::FileUtils::instance().setSearchPaths({assets.path()});
        // Has to follow the new search path, since the sizes are to come from the file just
        // written.
        engine::TextureCache::instance().reloadPlaceholderSizes();
        engine::seedRandom(7);
        // These globals outlive a test, so each one starts by setting them again.
        AdsNo = 1;
        Whichadsclick = 0;
        whichAdds_open = 0;
        isRectAds = false;

        // Input is turned off first so that the first test can tell that bringing up the scene
        // turns it on.
        director().getEventDispatcher().setEnabled(false);
        engine::Scene* scene = InHouseAds::createScene();
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->getChildrenCount(), 1u);
        // The cast relies on the scene's single child, checked above, being the ad layer.
        ads = static_cast<InHouseAds*>(scene->getChildren()[0]);
        director().runWithScene(scene);
        tick();
    }

    void TearDown() override {
        EngineTest::TearDown();
        engine::FileUtils::instance().setSearchPaths(savedSearchPaths);
        // Read again only once the old paths are back, or later tests would keep this folder's
        // sizes.
        engine::TextureCache::instance().reloadPlaceholderSizes();
    }

    void touch(engine::TouchPhase phase, Vec2 point) {
        engine::Touch finger(0, point);
        director().getEventDispatcher().dispatchTouches(phase, {&finger});
    }
    // One frame passes between the two phases, so a tap also moves actions and timers on by 1/60
    // s; tests that count frames must include it.
    void tap(Vec2 point) {
        touch(engine::TouchPhase::Began, point);
        tick();
        touch(engine::TouchPhase::Ended, point);
    }
    void tapBack() {
        director().getEventDispatcher().dispatchKey(engine::KeyCode::Back, true);
        director().getEventDispatcher().dispatchKey(engine::KeyCode::Back, false);
    }
    void showFullAd() {
        ads->FullAdsShow();
        tick(60);
    }
    Vec2 fullScale() const {
        return {ads->getFullAd()->getScaleX(), ads->getFullAd()->getScaleY()};
    }

    TempFolder assets;
    std::vector<std::string> savedSearchPaths;
    InHouseAds* ads = nullptr;
};

TEST_F(InHouseAdsTest, StartsWithTheBannerUpAndTheFullAdHidden) {
    EXPECT_TRUE(director().getEventDispatcher().isEnabled());
    engine::Sprite* banner = ads->getBannerAd();
    engine::Sprite* full = ads->getFullAd();
    EXPECT_EQ(banner->getPicture(), "BannerAd_and_8.png");
    EXPECT_EQ(banner->getPosition(), Vec2(512, 46));
    EXPECT_EQ(full->getPosition(), Vec2(512, 384));
    EXPECT_EQ(fullScale(), Vec2(0, 0));
    EXPECT_EQ(ads->getCloseButton()->getParent(), full);
    EXPECT_EQ(ads->getCloseButton()->getPosition(), Vec2(997, 743));
    ASSERT_EQ(ads->getChildrenCount(), 2u);
    EXPECT_EQ(ads->sortedChildren()[0], banner) << "the full ad is drawn over the banner";
    EXPECT_EQ(full->getNumberOfRunningActions(), 0u) << "the banner timer waits for randomAds";
}

TEST_F(InHouseAdsTest, FullAdGrowsInOneSecondAndTakesTaps) {
    tap({512, 384});
    EXPECT_EQ(Whichadsclick, 0) << "a hidden full ad takes no tap, even on its own point";

    ads->FullAdsShow();
    EXPECT_EQ(ads->getFullAd()->getPicture(), "FullAd_and_land_9.png") << "the window is wide";
    // 59 frames are one short of the second the growth takes, so the 60th must bring the scale to
    // exactly 1.
    tick(59);
    EXPECT_LT(fullScale().x, 1.f);
    tick();
    EXPECT_EQ(fullScale(), Vec2(1, 1));

    // The pair of globals tells what was hit: 2 and 1 after a tap on the full ad, 1 and 0 after
    // one on the banner.
    tap({300, 300});
    EXPECT_EQ(Whichadsclick, 2);
    EXPECT_EQ(whichAdds_open, 1);
}

TEST_F(InHouseAdsTest, BannerTapCountsUnlessTheFullAdLiesOverIt) {
    tap({512, 46});
    EXPECT_EQ(Whichadsclick, 1);
    EXPECT_EQ(whichAdds_open, 0);

    showFullAd();
    Whichadsclick = 0;
    tap({512, 46});
    EXPECT_EQ(Whichadsclick, 2);
    EXPECT_EQ(whichAdds_open, 1);
}

TEST_F(InHouseAdsTest, CloseAreaPressesTheButtonAndClosesLater) {
    showFullAd();
    struct Case {
        Vec2 point;
        bool closes;
    };
    // The close area includes its edges, x from 859 to 959 and y from 635 to 735. The first two
    // points are opposite corners; the last four each lie one unit outside a different side.
    const Case cases[] = {
        {{859, 635}, true},  {{959, 735}, true},  {{900, 700}, true},  {{858, 700}, false},
        {{960, 700}, false}, {{900, 634}, false}, {{900, 736}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        Whichadsclick = whichAdds_open = 0;
        // Checked before the touch ends, because the press and the timer start as the finger goes
        // down.
        touch(engine::TouchPhase::Began, c.point);
        EXPECT_EQ(ads->isScheduled(&InHouseAds::closeAds), c.closes);
        EXPECT_EQ(ads->getCloseButton()->getNumberOfRunningActions(), c.closes ? 1u : 0u);
        EXPECT_EQ(Whichadsclick, c.closes ? 0 : 2) << "the close area changes no global";
        touch(engine::TouchPhase::Ended, c.point);
        // Cancels the pending close, so the ad keeps its full size for the next point. The 30
        // frames then outlast the button's 0.4 s press, which would otherwise be counted as a
        // running action in the next round.
        ads->unscheduleAllTimers();
        tick(30);  // the press is over
    }
}

TEST_F(InHouseAdsTest, ClosingShrinksTheFullAdWhichStillTakesTapsMeanwhile) {
    showFullAd();
    touch(engine::TouchPhase::Began, {900, 700});
    touch(engine::TouchPhase::Ended, {900, 700});
    tick(12);
    EXPECT_EQ(ads->getCloseButton()->getScaleX(), 0.9f) << "pressed in 0.2 s";
    tick(12);
    EXPECT_EQ(ads->getCloseButton()->getScaleX(), 1.f) << "and back in 0.2 s";
    // 0.8 s is 48 frames and 24 have gone by, so this stops at frame 47, the last on which the ad
    // must be untouched; two frames later the shrinking must show.
    tick(48 - 24 - 1);
    EXPECT_EQ(fullScale(), Vec2(1, 1)) << "the close waits 0.8 s";
    tick(2);
    EXPECT_LT(fullScale().x, 1.f);

    tap({300, 300});
    EXPECT_EQ(Whichadsclick, 2) << "still reacting while it closes";
    // With the frame inside tap this makes 31 more, by which the ad must have shrunk to nothing
    // and stopped taking taps.
    tick(30);
    EXPECT_EQ(fullScale(), Vec2(0, 0));
    Whichadsclick = 0;
    tap({300, 300});
    EXPECT_EQ(Whichadsclick, 0);
}

TEST_F(InHouseAdsTest, RectangleAdIsSmallWithItsOwnCloseArea) {
    ads->showRectangleAds();
    EXPECT_EQ(fullScale(), Vec2(0.29f, 0.33f));
    EXPECT_EQ(ads->getFullAd()->getPosition(), Vec2(511, 363));

    // At this scale the 1024 by 768 picture measures about 297 by 253; centred on (511, 363) it
    // reaches to about x 659 and y 489, so the point is near its upper right corner.
    tap({640, 470});  // on the ad, but the full ad's close area is elsewhere
    EXPECT_EQ(Whichadsclick, 2);
    EXPECT_FALSE(ads->isScheduled(&InHouseAds::closeAds));

    // The flag, not the ad's size, picks the close area: the point that counted as a tap on the ad
    // a moment ago now closes it.
    isRectAds = true;
    Whichadsclick = 0;
    tap({640, 470});  // in the rectangle ad's close area
    EXPECT_TRUE(ads->isScheduled(&InHouseAds::closeAds));
    EXPECT_EQ(Whichadsclick, 0);
    tap({200, 600});  // off the small ad
    EXPECT_EQ(Whichadsclick, 0);

    // 48 frames for the wait before closing and 30 for the shrinking.
    tick(48 + 30);
    EXPECT_EQ(fullScale(), Vec2(0, 0));
}

TEST_F(InHouseAdsTest, BannerRenewsAfterWholeSecondsFromSevenToThirteen) {
    ads->randomAds();
    std::set<int> waits;
    for (int cycle = 0; cycle < 40; ++cycle) {
        EXPECT_GE(AdsNo, 1);
        EXPECT_LE(AdsNo, 7);
        EXPECT_EQ(AdsNo, ads->getBannerPick());
        // 0 lies outside the picks 1 to 7, so any other value means a renewal has happened.
        AdsNo = 0;  // the next renewal sets it again
        // The limit of 14 s is one second beyond the longest wait, so a timeout means the cycle
        // has stopped.
        const int frames = tickUntil([] { return AdsNo != 0; }, 14 * 60);
        ASSERT_GT(frames, 0);
        EXPECT_EQ(frames % 60, 0) << frames;
        waits.insert(frames / 60);
    }
    // Both ends must turn up within 40 waits. If the seven lengths are equally likely, a given one
    // is missed with a chance of (6/7)^40, about 0.002, and the fixed seed keeps the outcome the
    // same on each run.
    EXPECT_EQ(*waits.begin(), 7);
    EXPECT_EQ(*waits.rbegin(), 13);
    EXPECT_EQ(ads->getBannerAd()->getPicture(), "BannerAd_and_8.png");
}

TEST_F(InHouseAdsTest, BackKeyStopsEffectsAndTimersButNotTheBannerCycle) {
    ads->randomAds();
    showFullAd();
    touch(engine::TouchPhase::Began, {900, 700});  // schedules the close

    tapBack();
    // The key is sent down and up, yet just one line is expected: only one of the two may act.
    EXPECT_EQ(traceOf("effect_stop_all").size(), 1u);
    EXPECT_FALSE(ads->isScheduled(&InHouseAds::closeAds));
    // Far more than the 48 frames after which the close would have begun, so a scale of 1 shows
    // that it was really cancelled.
    tick(120);
    EXPECT_EQ(fullScale(), Vec2(1, 1));

    AdsNo = 0;
    EXPECT_GT(tickUntil([] { return AdsNo != 0; }, 14 * 60), 0);
}

TEST_F(InHouseAdsTest, TouchEndLogsTheLayerPoint) {
    // The fraction in 300.4 checks that the log holds whole numbers, and the single line that only
    // one phase of the tap writes it.
    tap({300.4f, 20});
    const std::vector<std::string> logs = traceOf("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("Vec2(POSX*300,POSY*20)"), std::string::npos) << logs[0];
}

TEST_F(InHouseAdsTest, TouchSwitchTurnsAllInputOnAndOff) {
    ads->TouchOff();
    EXPECT_FALSE(director().getEventDispatcher().isEnabled());
    tap({512, 46});
    EXPECT_EQ(Whichadsclick, 0);
    // Called directly, since no touch gets through to the layer while the dispatcher is off.
    ads->TouchOn();
    tap({512, 46});
    EXPECT_EQ(Whichadsclick, 1);
}

}  // namespace
