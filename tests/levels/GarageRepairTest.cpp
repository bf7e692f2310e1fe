// Level 8, the garage repair, played through the headless runner from
// `--level 8` with touches only; the scene dumps of the scripts show where
// the pieces stand and what they are marked with.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "LevelRunSupport.h"

namespace {

using leveltest::Dump;
using leveltest::LevelRun;

using leveltest::Files;

using leveltest::kIntro;
using leveltest::opened;

// The skateboard up to its step 2 (both nails in), step 4 (both screws in).
const std::string kSkateNailsIn = opened("GR_Skating1.png") +
                                  "drag 929,139 661,105\nwait 0.5\n"
                                  "drag 185,81 396,107\nwait 1.4\n"
                                  "drag 784,472 659,86\nwait 0.5\n"
                                  "drag 740,471 394,87\nwait 2.4\n";
const std::string kSkateScrewsIn = kSkateNailsIn +
                                   "drag 769,496 659,86\nwait 2.8\n"
                                   "drag 769,496 394,87\nwait 4.3\n"
                                   "drag 804,473 661,105\nwait 0.5\n"
                                   "drag 735,471 394,106\nwait 2.4\n";
// The fire extinguisher with its handle joined, and finished.
const std::string kHandleJoined = opened("GR_Cylinder1.png") + "drag 483,331 636,519\nwait 0.5\n";
const std::string kExtinguisherDone = kHandleJoined +
                                      "tap 636,519\nwait 0.3\ntap 636,519\nwait 0.3\n"
                                      "tap 636,519\nwait 0.3\ntap 636,519\n";
// The lamp with its old bulb unscrewed, from the first rub that the
// opening arms.
const std::string kLampOpen = opened("GR_LampOff.png") + "wait 1.4\n";
const std::string kOldBulbOut =
    kLampOpen + "drag 484,267 534,267 484,267 534,267 484,267 in 1.6\nwait 0.4\n";
// The shutter popup open, the first drag done, the can in place.
const std::string kShutterOpen = opened("GarageRepair_Shutter.png");
const std::string kShutterOiling = kShutterOpen + "drag 512,520 512,300\nwait 2.2\n";
const std::string kTyreOpen = opened("GR_Tyre1.png");
// The tyre spun until its valve meets the hose: from its left round to
// below its right.
const std::string kSpin =
    "drag @GR_TyrePop.png+-120,0 @GR_TyrePop.png+-104,-60 @GR_TyrePop.png+-60,-104 "
    "@GR_TyrePop.png+0,-120 @GR_TyrePop.png+60,-104 in 2\n";

// The same spin as one touch whose moves all come within one frame, two
// degrees of the finger's angle a move: nothing turns back in between.
std::string spinInOneFrame() {
    std::string s = "down @GR_TyrePop.png+-120,0\n";
    for (int degrees = 88; degrees >= -30; degrees -= 2) {
        const double a = degrees * 3.14159265358979 / 180;
        s += "move @GR_TyrePop.png+" + std::to_string(std::lround(-120 * std::sin(a))) + "," +
             std::to_string(std::lround(-120 * std::cos(a))) + "\n";
    }
    return s + "up @GR_TyrePop.png+60,-104\n";
}

// The banner squeeze as the Java side leaves it in the store.
const Files kSqueezed = {{"save/UserDefault.xml",
                          "<?xml version=\"1.0\"?>\n<userDefaultRoot>\n"
                          "  <entry key=\"viewScale\" type=\"bool\" value=\"true\" />\n"
                          "  <entry key=\"scaleRate\" type=\"float\" value=\"0.9\" />\n"
                          "</userDefaultRoot>\n"}};
const std::vector<std::string> kSqueezeOptions = {"--writable", "save"};

int taskArrowsShown(const Dump& dump) {
    int shown = 0;
    for (const auto* arrow : dump.all("hintArrow.png"))
        shown += Dump::visible(*arrow) && Dump::y(*arrow) < 1000 ? 1 : 0;
    return shown;
}

bool popupShut(const Dump& dump, const char* background) {
    return Dump::boxW(dump.node(background)) == 0;
}

void expectAt(const leveltest::Json& node, double x, double y) {
    EXPECT_NEAR(Dump::x(node), x, 1e-3);
    EXPECT_NEAR(Dump::y(node), y, 1e-3);
}

double rotation(const leveltest::Json& node) {
    return node.num("rotation");
}

// Interstitials asked for by the level's completion (the level select asks
// for one as it opens the level, at 0).
std::vector<double> completions(const LevelRun& run) {
    std::vector<double> out;
    for (double t : run.javaCalls("showInterstitial"))
        if (t > 0.1) out.push_back(t);
    return out;
}

const leveltest::LevelHarness play{8};

std::size_t plays(const LevelRun& run, const char* file) {
    return run.played(file).size();
}

TEST(GarageRepair, PlayedByTouchFromItsStartToTheCompletionPopupWithAndWithoutTheBanner) {
    struct Case {
        const char* name;
        std::vector<std::string> options;
        Files store;
    };
    const Case cases[] = {
        {"full board", {}, {}},
        {"squeezed for a banner", kSqueezeOptions, kSqueezed},
    };
    const std::vector<std::string> voices = {
        "Please help me to repair my.mp3",
        "garage.mp3",
        "fix the skates.mp3",
        "attach new nails.mp3",
        "fix the nails with hammer.mp3",
        "fix all screws.mp3",
        "fix the fire extinguisher.mp3",
        "tap on nozzle.mp3",
        "Tap to open bonnet.mp3",
        "fill oil in the car.mp3",
        "tap to close bonnet.mp3",
        "fix the shutter.mp3",
        "drag to close the shutter.mp3",
        "pour few drops of oil.mp3",
        "fix the broken lamp.mp3",
        "remove the broken lamp.mp3",
        "both_lamp_put_in_plate.mp3",
        "attach the new lamp.mp3",
        "lamp_shade_new_attach.mp3",
        "fill air in the tyre.mp3",
        "Spin the wheel.mp3",
        "tap to fill air.mp3",
        "tap to stop the air.mp3",
    };
    // Sounds that follow another at a fixed time: the later one's first
    // play after the earlier one's last play before it.
    struct Gap {
        const char* earlier;
        const char* later;
        double seconds;
    };
    const Gap gaps[] = {
        {"tap.mp3", "fix the skates.mp3", 0.5},  // the popup's scale-up
        {"put.mp3", "attach new nails.mp3", 1.0},
        {"put.mp3", "fix the nails with hammer.mp3", 2.0},
        {"hammer_metal.mp3", "fix all screws.mp3", 2.0},
        {"tap.mp3", "fix the fire extinguisher.mp3", 0.5},
        {"car_dooropen.mp3", "fill oil in the car.mp3", 1.0},
        {"fuel.mp3", "tap to close bonnet.mp3", 2.5},
        {"fix the shutter.mp3", "drag to close the shutter.mp3", 2.0},
        {"fix the broken lamp.mp3", "remove the broken lamp.mp3", 1.39},
        {"both_lamp_put_in_plate.mp3", "attach the new lamp.mp3", 3.0},
        {"fill air in the tyre.mp3", "Spin the wheel.mp3", 2.0},
        {"wheelSpin.mp3", "tap to fill air.mp3", 0.3},
        {"nozzle_tap.mp3", "tap to stop the air.mp3", 5.0},
    };
    struct End {
        const char* dump;
        const char* popup;
        const char* repaired;  // null: the room object hides
    };
    const End ends[] = {
        {"after-skateboard.json", "GR_PopSkatBG.png", "GR_Skating2.png"},
        {"after-extinguisher.json", "GR_FireBg.png", "GR_Cylinder2.png"},
        {"after-car.json", "GR_CarBG.png", "GR_Car2.png"},
        {"after-shutter.json", "GR_PopShutterBackBG.png", nullptr},
        {"after-lamp.json", "GR_PopLightBG.png", nullptr},
        {"after-tyre.json", "GR_TyrePopBG.png", "GR_Tyre2.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The screwing sound gets a length, so that its stops show.
        Files files = c.store;
        files.push_back({"sounds/screw.mp3", leveltest::silentWav(3.0)});
        LevelRun run =
            play(leveltest::scriptFile("level08/playthrough.txt"), c.options, files, {"sounds"});

        EXPECT_EQ(run.playedOf(voices), voices);
        const std::vector<leveltest::Effect> effects = run.effects();
        for (const Gap& g : gaps) {
            SCOPED_TRACE(g.later);
            double earlier = -1, later = -1;
            for (const auto& e : effects) {
                if (e.file == g.later) {
                    later = e.t;
                    break;
                }
                if (e.file == g.earlier) earlier = e.t;
            }
            ASSERT_GE(earlier, 0);
            EXPECT_NEAR(later - earlier, g.seconds, 0.02);
        }

        // The screwing sound: once a screw, each stopped 1.8 s after it
        // starts, and again as the task ends.
        std::vector<leveltest::Effect> screwing;
        for (const auto& e : effects)
            if (e.file == "screw.mp3") screwing.push_back(e);
        ASSERT_EQ(screwing.size(), 2u);
        std::vector<std::pair<double, long>> stops;
        for (const std::string& line : run.result.events("effect_stop"))
            stops.push_back({std::atof(runnertest::field(line, "t").c_str()),
                             std::atol(runnertest::field(line, "id").c_str())});
        for (const auto& s : screwing) {
            bool stoppedOnTime = false;
            for (const auto& [t, id] : stops)
                stoppedOnTime |= id == s.id && std::fabs(t - s.t - 1.8) < 0.02;
            EXPECT_TRUE(stoppedOnTime) << "screw.mp3 at " << s.t;
        }
        EXPECT_FALSE(screwing[0].loop);

        // Each task ends once, the level completes once, after the sixth.
        const std::vector<double> done = completions(run);
        ASSERT_EQ(done.size(), 1u);
        int left = 6;
        for (const End& e : ends) {
            SCOPED_TRACE(e.dump);
            const Dump dump = run.dump(e.dump);
            EXPECT_TRUE(popupShut(dump, e.popup));
            if (e.repaired != nullptr) {
                EXPECT_TRUE(dump.shown(e.repaired));
            }
            EXPECT_EQ(taskArrowsShown(dump), --left);
            EXPECT_EQ(dump.time() > done[0], left == 0) << "complete only after the sixth";
        }
        const Dump last = run.dump("after-tyre.json");
        EXPECT_TRUE(last.shown("HS_CmpBtn2.png")) << "the completion popup";
        EXPECT_FALSE(last.shown("GR_LampOff.png")) << "the repaired lamp hides";
        expectAt(last.node("GarageRepair_Shutter.png"), 511, 353);
    }
}

// Room taps: one popup at a time, none while one opens or closes, and never
// a finished task's.
TEST(GarageRepair, RoomTapsOpenOnePopupAtATimeAndNeverAFinishedOne) {
    struct Case {
        const char* name;
        std::string script;
        std::size_t extinguisherOpenings;
        bool carOpens;
    };
    const Case cases[] = {
        {"a second tap within the lock",
         kIntro + "tap @GR_Cylinder1.png\nwait 0.2\ntap @GR_Car1.png\nwait 1\n", 1, false},
        {"the car while the finished popup waits to close",
         kExtinguisherDone + "wait 0.5\ntap @GR_Car1.png\nwait 1\n", 1, false},
        {"the car while the finished popup shrinks",
         kExtinguisherDone + "wait 1.2\ntap @GR_Car1.png\nwait 1\n", 1, false},
        {"the car once the finished popup has shut",
         kExtinguisherDone + "wait 1.7\ntap @GR_Car1.png\nwait 1\n", 1, true},
        {"the finished extinguisher",
         kExtinguisherDone + "wait 1.7\ntap @GR_Cylinder2.png\nwait 1\n", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = play(c.script);
        EXPECT_EQ(plays(run, "fix the fire extinguisher.mp3"), c.extinguisherOpenings);
        EXPECT_EQ(plays(run, "Tap to open bonnet.mp3"), c.carOpens ? 1u : 0u);
    }
}

TEST(GarageRepair, SkateboardPiecesFitOnlyWhereTheyShouldAndAMissedPieceStaysInHand) {
    // Wheel 1 taken round slot 1 to slot 2 is no hit and goes back; the next
    // touch, begun anywhere, drags it again; dragged into its own slot that
    // way it fits. Wheel 2 is taken while wheel 1 still flies in.
    LevelRun wheels = play(opened("GR_Skating1.png") +
                           "drag 929,139 929,400 396,400 396,107 in 0.5\n"
                           "wait 0.5\n"
                           "dump missed.json\n"
                           "down 300,600\n"
                           "move 310,600\n"
                           "dump dragged-again.json\n"
                           "move 661,105\n"
                           "up 661,105\n"
                           "wait 0.1\n"
                           "drag 185,81 396,107 in 0.2\n"
                           "wait 0.5\n"
                           "dump fitted.json\n");
    const Dump missed = wheels.dump("missed.json");
    const auto wheel1 = missed.node("GR_PopSkatWheel.png", 1);
    expectAt(wheel1, 929, 139);
    EXPECT_EQ(Dump::opacity(wheel1), 255);
    EXPECT_FALSE(Dump::visible(missed.node("GR_PopSkatWheel.png", 4))) << "slot 2 still empty";
    expectAt(wheels.dump("dragged-again.json").node("GR_PopSkatWheel.png", 1), 310, 600);
    const Dump fitted = wheels.dump("fitted.json");
    for (int slot : {2, 4}) EXPECT_TRUE(Dump::visible(fitted.node("GR_PopSkatWheel.png", slot)));
    EXPECT_EQ(plays(wheels, "tap.mp3"), 3u) << "the room, a pick of each wheel";

    // Nail 1 dropped on slot 2 goes into slot 1; the hammer dropped on the
    // driven nail does nothing and goes home.
    LevelRun nails = play(opened("GR_Skating1.png") +
                          "drag 929,139 661,105\nwait 0.5\n"
                          "drag 185,81 396,107\nwait 1.4\n"
                          "drag 784,472 394,472 394,87 in 0.4\n"
                          "wait 0.5\n"
                          "dump nail1.json\n"
                          "drag 740,471 394,87\nwait 2.4\n"
                          "drag 769,496 659,86\nwait 2.8\n"
                          "drag 769,496 659,86 in 0.3\n"
                          "wait 0.5\n"
                          "dump hammer-home.json\n");
    const Dump nail1 = nails.dump("nail1.json");
    EXPECT_TRUE(Dump::visible(nail1.node("GR_PopSkatPipe1.png", 1))) << "fitted nail 1";
    EXPECT_FALSE(Dump::visible(nail1.node("GR_PopSkatPipe1.png", 2))) << "fitted nail 2";
    const auto hammer = nails.dump("hammer-home.json").node("GR_PopSkatHammer1.png");
    expectAt(hammer, 769, 496);
    EXPECT_EQ(plays(nails, "hammer_metal.mp3"), 2u) << "one strike, two blows";
}

TEST(GarageRepair, ScrewdriverPlaysOneSoundForTwoQuickScrewsAndIsSpentAfterThem) {
    // The second screw is driven 0.5 s after the first, with the
    // screwdriver taken off its first screw: no second screwing sound. Once
    // both are driven the screwdriver is not taken again.
    LevelRun run = play(kSkateScrewsIn +
                        "drag 769,485 661,105\n"
                        "wait 0.5\n"
                        "drag 758,134 394,106 in 0.3\n"
                        "wait 0.5\n"
                        "tap 491,135\n"
                        "wait 0.2\n"
                        "down 491,135\nmove 300,600\nup 300,600\n"
                        "wait 6\n"
                        "dump end.json\n");
    EXPECT_EQ(plays(run, "screw.mp3"), 1u);
    // The room, wheels, nails, hammer twice, screws, screwdriver twice; not
    // the spent screwdriver.
    EXPECT_EQ(plays(run, "tap.mp3"), 11u);
    const Dump end = run.dump("end.json");
    EXPECT_TRUE(popupShut(end, "GR_PopSkatBG.png"));
    EXPECT_TRUE(end.shown("GR_Skating2.png"));
    EXPECT_EQ(taskArrowsShown(end), 5);
}

TEST(GarageRepair, ExtinguisherHandleReturnsWhenMissedAndTheKnobTakesFourTaps) {
    struct Case {
        int taps;
        const char* knob;  // the knob's picture after them
        std::size_t sounds;
    };
    const Case cases[] = {
        {1, "GR_FireCylinderNob1.png", 1}, {2, "GR_FireCylinderNob2.png", 2},
        {3, "GR_FireCylinderNob1.png", 3}, {4, "GR_FireCylinderNob2.png", 4},
        {5, "GR_FireCylinderNob2.png", 4},  // done: a fifth tap does nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taps);
        std::string script = opened("GR_Cylinder1.png") +
                             "drag 483,331 300,600 in 0.2\nwait 0.5\ndump missed.json\n"
                             "drag 483,331 636,519\nwait 0.5\n";
        for (int i = 0; i < c.taps; ++i) script += "tap 636,519\nwait 0.3\n";
        LevelRun run = play(script + "dump end.json\n");
        const auto handle = run.dump("missed.json").node("GR_FireCylinderHandle.png");
        expectAt(handle, 483, 331);
        EXPECT_EQ(Dump::opacity(handle), 255);
        EXPECT_EQ(plays(run, "nozzle_tap.mp3"), c.sounds);
        const Dump end = run.dump("end.json");
        EXPECT_TRUE(end.shown(c.knob));
        expectAt(end.node("GR_FireCylinderHandle.png"), 561, 327);
        EXPECT_EQ(plays(run, "put.mp3"), 1u);
    }
}

TEST(GarageRepair, CarBonnetAnswersOnlyWhereItShowsAndTheCanNeedsOnlyAnEdgeOnTheFiller) {
    struct Case {
        const char* name;
        std::string script;
        std::size_t fuel;
    };
    const Case cases[] = {
        {"dropped short", "drag 97,124 300,500 in 0.2\nwait 0.5\n", 0},
        {"one corner over the filler", "drag 97,124 429,206 in 0.2\nwait 0.5\n", 1},
        {"dropped short, then dragged on by the next touch",
         "drag 97,124 300,500 in 0.2\nwait 0.5\ndown 100,600\nmove 429,206\nup 429,206\n"
         "wait 0.5\n",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = play(opened("GR_Car1.png") +
                            "tap 504,639\nwait 0.2\n"  // the hidden open bonnet
                            "tap 504,346\nwait 1.1\n" +
                            c.script + "dump end.json\n");
        EXPECT_EQ(plays(run, "car_dooropen.mp3"), 1u);
        EXPECT_EQ(plays(run, "fuel.mp3"), c.fuel);
        if (c.fuel == 0) {
            expectAt(run.dump("end.json").node("GR_PopCarFuel0.png"), 97, 124);
        }
    }
    // In step 2 the hidden closed bonnet takes no tap; the open one does.
    LevelRun close = play(opened("GR_Car1.png") +
                          "tap 504,346\nwait 1.1\ndrag 97,124 506,296\nwait 3\n"
                          "tap 504,346\nwait 0.2\ntap 504,639\nwait 2\ndump end.json\n");
    EXPECT_EQ(plays(close, "car_doorclose.mp3"), 1u);
    EXPECT_TRUE(close.dump("end.json").shown("GR_Car2.png"));
}

TEST(GarageRepair, ShutterFollowsTheFingerWithinItsBoundsOnly) {
    struct Case {
        const char* name;
        std::string moves;
        double y;
        bool firstDragDone;
    };
    const Case cases[] = {
        {"a touch above 600 does not move it", "down 512,620\nmove 512,610\nup 512,610\n", 457,
         false},
        {"a move off the shutter is ignored", "down 100,500\nmove 100,450\nup 100,450\n", 457,
         false},
        {"a release leaves it; the next move on it goes on",
         "down 512,520\nmove 512,450\nup 512,450\ndown 512,500\nmove 512,440\nup 512,440\n", 440,
         false},
        {"at 569 or more it goes back to 559",
         "down 512,500\nmove 512,580\nmove 512,590\nup 512,590\n", 559, false},
        {"at exactly 380 the drag ends at 390; later moves do nothing",
         "down 512,500\nmove 512,420\nmove 512,380\nmove 512,370\nmove 512,330\nup 512,330\n", 390,
         true},
        {"just above 380 it still follows",
         "down 512,500\nmove 512,420\nmove 512,381\nup 512,381\n", 381, false},
        {"a move below the shutter's edge is off it", "down 512,500\nmove 512,390\nup 512,390\n",
         457, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = play(kShutterOpen + c.moves + "wait 2.2\ndump end.json\n");
        expectAt(run.dump("end.json").node("GR_PopShutter.png"), 512, c.y);
        EXPECT_EQ(plays(run, "pour few drops of oil.mp3"), c.firstDragDone ? 1u : 0u);
    }
}

TEST(GarageRepair, ShutterOilCanTakesTwoTapsAndTheShutterThenCloses) {
    // A tap while the can plays its frames is refused; the second tap comes
    // while the first tap's drops still fall; a third is refused.
    LevelRun run = play(kShutterOiling +
                        "tap 815,375\nwait 0.1\ntap 815,375\nwait 0.5\n"
                        "tap 815,375\nwait 0.5\ntap 815,375\nwait 2.5\n"
                        "dump oiled.json\n"
                        "drag 512,500 512,100 in 0.5\n"
                        "wait 2\ndump end.json\n");
    EXPECT_EQ(plays(run, "tap.mp3"), 3u) << "the room and two oiling taps";
    EXPECT_EQ(plays(run, "oil_drop.mp3"), 4u) << "two runs of two drops";
    EXPECT_EQ(Dump::scaleX(run.dump("oiled.json").node("GR_PopShutter_Oiling1.png")), 0)
        << "the can has gone";
    EXPECT_EQ(plays(run, "shutter_close.mp3"), 1u);
    const Dump end = run.dump("end.json");
    expectAt(end.node("GR_PopShutter.png"), 512, 120);
    EXPECT_TRUE(popupShut(end, "GR_PopShutterBackBG.png"));
    expectAt(end.node("GarageRepair_Shutter.png"), 511, 353);
}

TEST(GarageRepair, LampBulbTurnsOnlyWhileStillAndTheOldOneAlwaysReturnsToTheSocket) {
    // A steady rub turns the bulb at most once per 0.3 s turn: a rub of
    // n frames makes ceil(n / 19) turns, 10 units each.
    struct Rub {
        const char* seconds;
        double y;
    };
    const Rub rubs[] = {{"0.15", 296}, {"0.5", 286}, {"0.7", 276}};
    for (const Rub& r : rubs) {
        SCOPED_TRACE(r.seconds);
        LevelRun run = play(kLampOpen + "drag 484,300 534,300 in " + r.seconds +
                            "\nwait 0.4\ndump end.json\n");
        expectAt(run.dump("end.json").node("GR_Bulb0.png"), 509, r.y);
    }

    // The rub that makes the fourth turn carries the bulb on; let go, it
    // goes back to where it stands unscrewed, and so it does when the next
    // touch, begun anywhere, drags it on.
    const std::string fourTurns =
        "down 484,267\nmove 534,267\nwait 0.33\nmove 484,267\nwait 0.33\n"
        "move 534,267\nwait 0.33\nmove 484,267\n";
    LevelRun out = play(kLampOpen + fourTurns +
                        "move 600,100\nwait 0.35\nup 600,100\n"
                        "wait 0.5\ndump back.json\n"
                        "down 300,600\nmove 600,100\nup 600,100\n"
                        "wait 0.5\ndump back-again.json\n");
    for (const char* name : {"back.json", "back-again.json"}) {
        SCOPED_TRACE(name);
        const auto bulb = out.dump(name).node("GR_Bulb0.png");
        expectAt(bulb, 509, 266);
        EXPECT_EQ(Dump::opacity(bulb), 255);
    }
    EXPECT_EQ(plays(out, "tap.mp3"), 1u) << "only the room tap";
    // A touch on the bulb while it still makes its last turn does not pick
    // it.
    LevelRun early =
        play(kLampOpen + fourTurns + "up 484,267\ndown 509,270\nup 509,270\nwait 0.5\n");
    EXPECT_EQ(plays(early, "tap.mp3"), 1u) << "only the room tap";

    // Dropped on the plate it is taken away and a new bulb comes back.
    LevelRun plate = play(kOldBulbOut + "drag 509,266 742,176\nwait 3.5\ndump new.json\n");
    EXPECT_EQ(plays(plate, "both_lamp_put_in_plate.mp3"), 1u);
    EXPECT_TRUE(plate.dump("new.json").shown("GR_Bulb1.png"));
}

TEST(GarageRepair, TyreTurnsWithTheFingerFromTheLastStoredAngle) {
    struct Case {
        const char* name;
        std::string touches;
        double rotation;
    };
    const Case cases[] = {
        // The opening takes hold with a stored angle of 0: the first move
        // of a touch begun outside turns the tyre to the finger's angle.
        {"begun outside the tyre", "down 100,600\nmove 110,600\nmove 120,600\nup 120,600\n",
         190.5466},
        // Across straight up the finger's angle jumps a whole turn.
        {"across straight up", "down 780,350\nmove 800,350\nup 800,350\n", 70 - 176.0273 - 176},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run = play(kTyreOpen + c.touches + "dump end.json\n");
        EXPECT_NEAR(rotation(run.dump("end.json").node("GR_TyrePop.png")), c.rotation, 0.01);
    }
}

TEST(GarageRepair, TyreSwitchAnswersOnlyWithItsPictureUpAndInItsStep) {
    LevelRun run = play(kTyreOpen + "tap 237,198\nwait 0.2\n"  // step 0: nothing
                        + kSpin +
                        "wait 0.5\ntap 237,198\nwait 1\n"
                        "tap 237,198\nwait 4.2\n"  // the pump still fills: nothing
                        "tap 237,198\nwait 0.5\ntap 237,198\nwait 3.5\ndump end.json\n");
    EXPECT_EQ(plays(run, "nozzle_tap.mp3"), 2u);
    EXPECT_EQ(plays(run, "air_pump.mp3"), 2u);
    const Dump end = run.dump("end.json");
    EXPECT_TRUE(end.shown("GR_Tyre2.png"));
    EXPECT_NEAR(rotation(end.node("GR_TyrePopNeedle.png")), -140, 1e-3);
}

// Once the valve lines up the spin takes no more touches: a new touch on the
// tyre while it turns back to upright cannot line the valve up again.
TEST(GarageRepair, TyreSpinEndsOnceHoweverManyTouchesFollow) {
    LevelRun run = play(kTyreOpen + spinInOneFrame() +
                        "down @GR_TyrePop.png+0,-120\nmove @GR_TyrePop.png+-2,-120\n"
                        "move @GR_TyrePop.png+-4,-120\nup @GR_TyrePop.png+-4,-120\n"
                        "wait 1\ndump end.json\n");
    EXPECT_EQ(plays(run, "wheelSpin.mp3"), 1u);
    EXPECT_EQ(plays(run, "tap to fill air.mp3"), 1u);
    EXPECT_NEAR(rotation(run.dump("end.json").node("GR_TyrePop.png")), 0, 1e-3);
}

// While the banner squeezes the level, the finger's angle and the valve are
// both read in the popup's space, so the valve still meets the hose.
TEST(GarageRepair, TyreValveLinesUpWhileTheBannerSqueezesTheLevel) {
    LevelRun run =
        play(kTyreOpen + kSpin + "wait 0.6\ndump end.json\n", kSqueezeOptions, kSqueezed);
    EXPECT_EQ(plays(run, "wheelSpin.mp3"), 1u);
    EXPECT_EQ(plays(run, "tap to fill air.mp3"), 1u);
    EXPECT_TRUE(run.dump("end.json").shown("GR_TyrePop_Nob2.png"));
}

}  // namespace
