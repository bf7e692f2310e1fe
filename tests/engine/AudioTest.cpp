/*
 * Checks the engine's audio front end and the desktop backend beneath it. Small clips are
 * generated in memory, written to a temporary asset folder and played by name; most tests then
 * step game time with fixed ticks and look at whether an id still plays and at the trace lines
 * captured meanwhile. Audio and FileUtils are process-wide singletons, so the fixture points them
 * at the folder before a test and puts the search paths back afterwards. The mixer tests build on
 * the same fixture but call their backend directly with full paths and ids of their own, and there
 * time is real, not ticked.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "TraceCapture.h"
#include "engine/Audio.h"
#include "engine/FileUtils.h"
#include "testing/TempFolder.h"

using engine::Audio;

namespace {

// One tick of game time; run() counts in these, so lengths in the tests come out as whole frames:
// 0.25 s is 15 ticks, 0.5 s is 30.
constexpr float kFrame = 1.f / 60;

// A mono 16-bit WAV file of silence.
std::string wav(double seconds, int rate = 22050) {
    // Appends the low bytes of v, least significant first, as RIFF wants its numbers whatever the
    // host's byte order: 22050 (0x5622) in 4 bytes becomes 22 56 00 00.
    auto le = [](std::string& s, unsigned v, int bytes) {
        for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    // Rounds down to whole samples: 0.25 s at 22050 Hz is 5512 samples, a hair under a quarter
    // second, so the clip still ends on its 15th frame.
    unsigned samples = static_cast<unsigned>(seconds * rate);
    std::string s = "RIFF";
    // The RIFF size leaves out its own 8 leading bytes: a 44-byte header less 8 is 36, plus 2
    // bytes a sample. It has to agree with the data size written below.
    le(s, 36 + samples * 2, 4);
    s += "WAVEfmt ";
    le(s, 16, 4);
    le(s, 1, 2);  // PCM
    le(s, 1, 2);  // mono
    le(s, static_cast<unsigned>(rate), 4);
    // Bytes per second, then bytes per sample frame, then bits per sample. With one 16-bit channel
    // these are rate × 2, 2 and 16, and must change together if the format does.
    le(s, static_cast<unsigned>(rate) * 2, 4);
    le(s, 2, 2);
    le(s, 16, 2);
    s += "data";
    le(s, samples * 2, 4);
    s.append(samples * 2, '\0');
    return s;
}

// MPEG-1 layer III frames of silence (128 kbit/s, 44.1 kHz, 1152 samples
// each): the game's sound format.
std::string mp3(int frames) {
    // A frame's size follows from its bit rate: 144 × 128000 / 44100 is 417.96, cut to 417 as the
    // header sets no padding. Another length would put the next frame's sync bytes where a decoder
    // does not expect them.
    std::string frame(417, '\0');
    frame[0] = '\xff';
    frame[1] = '\xfb';
    frame[2] = '\x90';
    frame[3] = '\x00';
    std::string s;
    for (int i = 0; i < frames; ++i) s += frame;
    return s;
}

}  // namespace

// Gives each test its own clips and a freshly set silent backend. Ids run on from one test to the
// next, so tests compare ids with each other rather than with fixed numbers.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets.write("one second.wav", wav(1.0));
        assets.write("short.wav", wav(0.25));
        assets.write("broken.mp3", "not a sound");
        assets.write("tap.mp3", mp3(40));
        saved = engine::FileUtils::instance().getSearchPaths();
        engine::FileUtils::instance().setSearchPaths({assets.path()});
        audio().setBackend(engine::makeSilentAudioBackend());
    }
    // Drops what a test left playing before the search paths go back; the temporary folder, a
    // member, is still alive here.
    void TearDown() override {
        audio().reset();
        engine::FileUtils::instance().setSearchPaths(saved);
    }

    static Audio& audio() { return Audio::instance(); }
    // Turns seconds into whole ticks, rounding to the nearest so that a float product just under a
    // whole number loses no frame: run(59 * kFrame) ticks 59 times, run(0.25f) 15 times.
    static void run(float seconds) {
        for (int frames = static_cast<int>(seconds * 60 + 0.5f); frames > 0; --frames) {
            audio().tick(kFrame);
        }
    }

    TempFolder assets;
    std::vector<std::string> saved;
};

TEST_F(AudioTest, IdsCountUpAndAreNeverReused) {
    unsigned a = audio().playEffect("short.wav");
    // A file that is not found uses up an id as well, which is why b is a + 1 and not a repeat.
    unsigned b = audio().playEffect("missing.mp3");
    audio().stopEffect(a);
    audio().reset();
    unsigned c = audio().playEffect("short.wav");
    EXPECT_GT(a, 0u);
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(c, b + 1);
}

TEST_F(AudioTest, AnEffectPlaysForItsLengthInGameTime) {
    unsigned id = audio().playEffect("one second.wav");
    EXPECT_TRUE(audio().isEffectPlaying(id));
    run(59 * kFrame);
    EXPECT_TRUE(audio().isEffectPlaying(id));
    run(kFrame);  // 60 frames of 1/60 s make the second
    EXPECT_FALSE(audio().isEffectPlaying(id));
}

TEST_F(AudioTest, Mp3LengthIsDecoded) {
    unsigned id = audio().playEffect("tap.mp3");  // about 1.04 s
    // 54 ticks, then 18 more: 0.9 s is short of the 40 × 1152 / 44100 s the frames decode to, 1.2
    // s is past it.
    run(0.9f);
    EXPECT_TRUE(audio().isEffectPlaying(id));
    run(0.3f);
    EXPECT_FALSE(audio().isEffectPlaying(id));
}

TEST_F(AudioTest, MissingOrUndecodableSoundGetsAnIdAndIsTraced) {
    TraceCapture trace;
    unsigned missing = audio().playEffect("missing.mp3", true);
    unsigned broken = audio().playEffect("broken.mp3");
    EXPECT_NE(missing, 0u);
    EXPECT_EQ(broken, missing + 1);
    EXPECT_FALSE(audio().isEffectPlaying(broken));
    // The first line is the missing file's; the capture began before either call. at(0) throws on
    // an empty trace, so a lost line fails the test rather than reading past the end.
    EXPECT_EQ(trace.take().at(0),
              R"({"t":0.000,"ev":"effect_play","file":"missing.mp3","loop":true,"id":)" +
                  std::to_string(missing) + "}");
}

// A sound no backend can play takes game time as if it played: a loop until
// it is stopped, a one-shot for the length a sound-length table gives it.
TEST_F(AudioTest, SoundsThatCannotBePlayedPlaySilently) {
    assets.write("sound-lengths.txt",
                 "# clips that are not here yet\n"
                 "listed.mp3 0.5\n"
                 "broken.mp3 0.25\n"
                 "\"two words.mp3\" 1   # quoted, with a comment\n"
                 "two words more.mp3 0.75\n"
                 "zero.mp3 0\n"
                 "zero.mp3 0.1\n"
                 "negative.mp3 -1\n"
                 "forever.mp3 100000\n"
                 "nan.mp3 nan\n"
                 "word.mp3 soon\n"
                 "shared.mp3 2\n");
    // '-' sorts before '.', so this table comes ahead of sound-lengths.txt and its 0.2 s wins over
    // the 2 s there: 12 frames, not 120.
    assets.write("sound-lengths-level.txt", "shared.mp3 0.2\n");  // read first: name order
    assets.write("other-lengths.txt", "other.mp3 1\n");           // not a length table
    struct Case {
        const char* file;
        bool loop;
        int framesPlaying;  // frames it is still playing after; -1: until stopped
    };
    const Case cases[] = {
        {"missing.mp3", true, -1},    {"broken.mp3", true, -1},
        {"listed.mp3", true, -1},     {"missing.mp3", false, 0},
        {"listed.mp3", false, 30},    {"broken.mp3", false, 15},
        {"two words.mp3", false, 60}, {"two words more.mp3", false, 45},
        {"zero.mp3", false, 6},  // a bad entry is skipped: the next one counts
        {"negative.mp3", false, 0},   {"forever.mp3", false, 0},
        {"nan.mp3", false, 0},        {"word.mp3", false, 0},
        {"other.mp3", false, 0},      {"shared.mp3", false, 12},
        {"short.wav", false, 15},  // a real clip keeps its own length
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.loop ? " looping" : ""));
        TraceCapture trace;
        unsigned id = audio().playEffect(c.file, c.loop);
        if (c.framesPlaying < 0) {
            run(30);
            EXPECT_TRUE(audio().isEffectPlaying(id));
            // Empties the capture of the effect_play line, so the comparison below sees the stop
            // alone.
            trace.take();
            audio().stopEffect(id);
            EXPECT_EQ(trace.take(),
                      std::vector<std::string>{R"({"t":0.000,"ev":"effect_stop","id":)" +
                                               std::to_string(id) + "}"});
        } else {
            EXPECT_EQ(audio().isEffectPlaying(id), c.framesPlaying > 0);
            // Stops one frame short of the end, so that the next tick pins the exact frame: for 30
            // frames, 29 ticks still play and the 30th ends it.
            if (c.framesPlaying > 0) run((c.framesPlaying - 1) * kFrame);
            EXPECT_EQ(audio().isEffectPlaying(id), c.framesPlaying > 0);
            run(kFrame);
            EXPECT_FALSE(audio().isEffectPlaying(id));
            trace.take();
            audio().stopEffect(id);
            EXPECT_TRUE(trace.take().empty()) << "an ended effect's stop is not traced";
        }
        EXPECT_FALSE(audio().isEffectPlaying(id));
    }
}

TEST_F(AudioTest, SilentSoundsPauseAndStopWithTheOthers) {
    assets.write("sound-lengths.txt", "listed.mp3 0.5\n");
    unsigned once = audio().playEffect("listed.mp3");
    unsigned loop = audio().playEffect("missing.mp3", true);
    // The 0.5 s clip gets 15 ticks here, none during the pause, then 12 and 6: still playing at
    // 27, over at 33, where 30 is its end.
    run(0.25f);
    audio().pauseAllEffects();
    run(5);
    EXPECT_TRUE(audio().isEffectPlaying(once));
    audio().resumeAllEffects();
    run(0.2f);
    EXPECT_TRUE(audio().isEffectPlaying(once));
    run(0.1f);
    EXPECT_FALSE(audio().isEffectPlaying(once));
    EXPECT_TRUE(audio().isEffectPlaying(loop));
    audio().stopAllEffects();
    EXPECT_FALSE(audio().isEffectPlaying(loop));

    // A reset forgets them, and so does a new backend.
    loop = audio().playEffect("missing.mp3", true);
    audio().reset();
    EXPECT_FALSE(audio().isEffectPlaying(loop));
    loop = audio().playEffect("missing.mp3", true);
    audio().setBackend(engine::makeSilentAudioBackend());
    EXPECT_FALSE(audio().isEffectPlaying(loop));
}

TEST_F(AudioTest, LengthTablesFollowTheSearchFolders) {
    TempFolder other;
    other.write("sound-lengths.txt", "elsewhere.mp3 1\n");
    // Asked before the folder is added, so an answer worked out for the old search paths must not
    // outlive the change.
    EXPECT_EQ(audio().tableLength("elsewhere.mp3"), 0);
    engine::FileUtils::instance().setSearchPaths({assets.path(), other.path()});
    EXPECT_EQ(audio().tableLength("elsewhere.mp3"), 1);
}

TEST_F(AudioTest, LoopsPlayUntilStoppedAndStopAllEndsThemForGood) {
    unsigned loop = audio().playEffect("short.wav", true);
    run(10);
    EXPECT_TRUE(audio().isEffectPlaying(loop));
    // Stopping while paused is the case at risk: the resume that follows must not bring the loop
    // back.
    audio().pauseAllEffects();
    audio().stopAllEffects();
    audio().resumeAllEffects();
    run(kFrame);
    EXPECT_FALSE(audio().isEffectPlaying(loop));
}

TEST_F(AudioTest, PausedEffectsDoNotAdvance) {
    unsigned id = audio().playEffect("one second.wav");
    run(0.5f);
    audio().pauseAllEffects();
    unsigned during = audio().playEffect("short.wav");  // starts unpaused
    // Five seconds would outlast both clips; only the one started after the pause uses them up.
    // The paused one keeps its 30 ticks, reaches 57 after the resume and ends within the next 6.
    run(5);
    EXPECT_TRUE(audio().isEffectPlaying(id));
    EXPECT_FALSE(audio().isEffectPlaying(during));
    audio().resumeAllEffects();
    run(0.45f);
    EXPECT_TRUE(audio().isEffectPlaying(id));
    run(0.1f);
    EXPECT_FALSE(audio().isEffectPlaying(id));
}

TEST_F(AudioTest, StopTracesOnlyAnEffectThatWasPlaying) {
    unsigned finished = audio().playEffect("short.wav");
    unsigned stopped = audio().playEffect("short.wav", true);
    unsigned playing = audio().playEffect("short.wav", true);
    unsigned paused = audio().playEffect("one second.wav");
    // Long enough to end the 0.25 s one-shot, while the one-second clip has half its length left
    // to be paused with.
    run(0.5f);
    audio().stopEffect(stopped);
    audio().pauseAllEffects();

    TraceCapture trace;
    // Order matters: the last row stops the paused effect a second time and expects silence
    // because the row before it already did.
    const struct {
        const char* what;
        unsigned id;
        bool traced;
    } cases[] = {
        {"zero", 0, false},
        {"unknown", 9999, false},
        {"finished", finished, false},
        {"already stopped", stopped, false},
        {"playing loop", playing, true},
        {"paused", paused, true},
        {"the same again", paused, false},
    };
    for (const auto& c : cases) {
        audio().stopEffect(c.id);
        std::vector<std::string> lines = trace.take();
        if (c.traced) {
            ASSERT_EQ(lines.size(), 1u) << c.what;
            EXPECT_EQ(lines[0],
                      R"({"t":0.000,"ev":"effect_stop","id":)" + std::to_string(c.id) + "}");
        } else {
            EXPECT_TRUE(lines.empty()) << c.what;
        }
        EXPECT_FALSE(audio().isEffectPlaying(c.id)) << c.what;
    }
}

TEST_F(AudioTest, EveryCallIsTraced) {
    TraceCapture trace;
    // Sets the time stamped on the lines, printed with three decimals as 5.100.
    trace.now = 5.1;
    audio().playBackgroundMusic("house theme.mp3", true);
    audio().setBackgroundMusicVolume(0.05f);
    audio().pauseBackgroundMusic();
    audio().resumeBackgroundMusic();
    unsigned id = audio().playEffect("tap.mp3");
    audio().pauseAllEffects();
    audio().resumeAllEffects();
    audio().stopAllEffects();
    std::string sid = std::to_string(id);
    EXPECT_EQ(
        trace.take(),
        (std::vector<std::string>{
            R"({"t":5.100,"ev":"music_play","file":"house theme.mp3","loop":true})",
            R"({"t":5.100,"ev":"music_volume","volume":0.05})", R"({"t":5.100,"ev":"music_pause"})",
            R"({"t":5.100,"ev":"music_resume"})",
            R"({"t":5.100,"ev":"effect_play","file":"tap.mp3","loop":false,"id":)" + sid + "}",
            R"({"t":5.100,"ev":"effect_pause_all"})", R"({"t":5.100,"ev":"effect_resume_all"})",
            R"({"t":5.100,"ev":"effect_stop_all"})"}));
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.05f);
}

// The desktop backend, on SDL's dummy driver: it plays in real time.
class MixerAudioTest : public AudioTest {
protected:
    void SetUp() override {
        // The base runs first for the clips and search paths. Should the skip below be taken,
        // googletest leaves out the test body but still calls TearDown, where resetting a null
        // backend does nothing.
        AudioTest::SetUp();
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        backend = engine::makeMixerAudioBackend();
        if (!backend) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    }
    void TearDown() override {
        backend.reset();
        AudioTest::TearDown();
    }
    std::string path(const char* name) { return assets.path() + name; }

    std::unique_ptr<engine::AudioBackend> backend;
};

TEST_F(MixerAudioTest, EffectsPlayStopAndFinish) {
    backend->playEffect(1, path("short.wav"), false, 1, -1, 0.5f);
    backend->playEffect(2, path("short.wav"), true, 1, 1, 1);
    backend->playEffect(3, "", false, 1, 0, 1);
    backend->playEffect(4, path("broken.mp3"), false, 1, 0, 1);
    EXPECT_TRUE(backend->isPlaying(1));
    EXPECT_TRUE(backend->isPlaying(2));
    EXPECT_FALSE(backend->isPlaying(3));
    EXPECT_FALSE(backend->isPlaying(4));

    backend->stopEffect(2);
    EXPECT_FALSE(backend->isPlaying(2));
    // Nothing ticks this backend, so the test polls until the quarter-second clip runs out. The
    // deadline makes a clip that never ends a failure instead of a hang.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (backend->isPlaying(1) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(backend->isPlaying(1));
}

TEST_F(MixerAudioTest, MoreEffectsThanChannelsAllPlayAndAChannelsNextIdIsItsOwn) {
    // Looped, so none can run out in real time before the checks below; an id that is not playing
    // was refused or displaced.
    for (unsigned id = 1; id <= 40; ++id) backend->playEffect(id, path("short.wav"), true, 1, 0, 1);
    for (unsigned id = 1; id <= 40; ++id) EXPECT_TRUE(backend->isPlaying(id)) << id;
    backend->pauseAll();
    EXPECT_TRUE(backend->isPlaying(7));  // paused still counts as playing

    backend->stopEffect(7);
    backend->playEffect(41, path("short.wav"), true, 1, 0, 1);  // may take 7's channel
    // Id 7 has to stay stopped even if its channel is busy again with 41: the answer belongs to
    // the id, not to the channel it once had.
    EXPECT_FALSE(backend->isPlaying(7));
    EXPECT_TRUE(backend->isPlaying(41));
    backend->resumeAll();
}
