/*
 * Drives the AudioEngine singleton against a device that notes its requests as text events and
 * whose clock moves only when a test calls advance(), so the ends of tracks and effects are
 * checked without sound or waiting. The fixture writes its own mp3 and wav files into a temp
 * directory, then hands the engine the device and a resolver that turns relative names into full
 * paths. Events carry the relative name, while lengths are read from the file itself. Each test
 * must finish with end() before the directory goes. The last test makes the calls from two threads
 * at once, on the recording device and on SDL's.
 */
#include "engine/platform/AudioEngine.h"
#include "engine/headless/RecordingAudioDevice.h"

#include "../../../engine/backends/sdl/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// MPEG-1 layer III, 128 kbit/s, 44.1 kHz, no padding: 417 bytes and 1152 samples a frame.
constexpr double mp3FrameSeconds = 1152.0 / 44100.0;

void writeMp3(const fs::path& file, int frames, bool withTag) {
    std::ofstream out(file, std::ios::binary);
    if (withTag) {
        // The size sits in the last four bytes, seven bits to each, so 1, 0 at the end reads 1 *
        // 128 + 0 = 128; these ten header bytes are not part of it.
        const char tag[10] = {'I', 'D', '3', 4, 0, 0, 0, 0, 1, 0}; // 128 bytes of tag body follow
        out.write(tag, sizeof tag);
        out << std::string(128, '\xff'); // frame-sync lookalikes inside the tag must not count
    }
    // Only the four header bytes differ from zero. The frame length follows from them: 144 *
    // 128000 / 44100 = 417.96, cut to 417 as there is no padding byte.
    std::string frame(417, '\0');
    frame[0] = '\xff';
    frame[1] = '\xfb';
    frame[2] = '\x90';
    frame[3] = '\x64';
    for (int i = 0; i < frames; ++i)
        out << frame;
}

// Writes silent 16-bit mono PCM, so the length in seconds is samples / sampleRate whatever the
// data holds.
void writeWav(const fs::path& file, int sampleRate, int samples) {
    // Puts out the low byte first by shifting, so the file comes out the same on a host of either
    // byte order.
    auto le = [](std::ofstream& out, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.put(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    std::ofstream out(file, std::ios::binary);
    uint32_t data = static_cast<uint32_t>(samples) * 2;
    out << "RIFF";
    // The RIFF size leaves out its own eight bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36. The click has 11025 samples, so data is 22050 and this field
    // 22086.
    le(out, 36 + data, 4);
    out << "WAVEfmt ";
    // Format chunk: 16 bytes long, PCM, one channel, then sample rate, bytes a second, bytes a
    // sample frame and bits a sample. The last three must agree with the two bytes a sample used
    // for the data size.
    le(out, 16, 4);
    le(out, 1, 2);
    le(out, 1, 2);
    le(out, sampleRate, 4);
    le(out, sampleRate * 2, 4);
    le(out, 2, 2);
    le(out, 16, 2);
    out << "data";
    le(out, data, 4);
    out << std::string(data, '\0');
}

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        m_dir = fs::temp_directory_path() / ("audio-" + std::to_string(::getpid()));
        fs::create_directories(m_dir / "sounds");
        writeMp3(m_dir / "sounds/theme.mp3", 100, true);
        writeMp3(m_dir / "sounds/jingle.mp3", 40, false);
        writeWav(m_dir / "sounds/click.wav", 22050, 11025);
        m_device = std::make_shared<RecordingAudioDevice>();
        std::string root = m_dir.string() + "/";
        // The resolver holds its own copy of root, because the engine calls it long after SetUp
        // has returned.
        AudioEngine::getInstance()->init(m_device, [root](const std::string& path) { return root + path; });
    }
    void TearDown() override {
        // The engine is a singleton, so it has to let go of this test's device and resolver before
        // the files vanish and the next test starts.
        AudioEngine::getInstance()->end();
        fs::remove_all(m_dir);
    }

    fs::path m_dir;
    std::shared_ptr<RecordingAudioDevice> m_device;
};

TEST_F(AudioEngineTest, SoundLengthsComeFromTheFiles) {
    struct Case {
        const char* file;
        double seconds;
    };
    // By frame count the theme lasts 100 * 1152 / 44100 = 2.612 s and the jingle 1.045 s. A
    // negative length stands for a file that cannot be read.
    const Case cases[] = {
        {"sounds/theme.mp3", 100 * mp3FrameSeconds},
        {"sounds/jingle.mp3", 40 * mp3FrameSeconds},
        {"sounds/click.wav", 0.5},
        {"sounds/missing.mp3", -1},
    };
    for (const Case& c : cases) {
        double seconds = RecordingAudioDevice::soundDuration((m_dir / c.file).string());
        if (c.seconds < 0) {
            EXPECT_LT(seconds, 0) << c.file;
        } else {
            // The tolerance rules out a guess from the file size: the theme's 138 tag bytes alone
            // would add 8.6 ms at 16000 bytes a second.
            EXPECT_NEAR(seconds, c.seconds, 1e-6) << c.file;
        }
    }
}

TEST_F(AudioEngineTest, OneMusicChannelWhereTheNewTrackReplacesTheOldAndAOnceTrackEndsOnTime) {
    AudioEngine* audio = AudioEngine::getInstance();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    audio->playBackgroundMusic("sounds/theme.mp3", true);
    EXPECT_EQ(m_device->currentTrack(), "sounds/theme.mp3");
    EXPECT_TRUE(m_device->isMusicLooping());
    m_device->advance(60);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "a looping track never ends by itself";

    audio->playBackgroundMusic("sounds/jingle.mp3"); // once, replacing the theme
    EXPECT_EQ(m_device->currentTrack(), "sounds/jingle.mp3");
    EXPECT_FALSE(m_device->isMusicLooping());
    // The jingle lasts 1.0449 s, so this stops 10 ms before its end. The five paused seconds below
    // must not use up that rest, and the 0.02 s after the resume then runs past it.
    m_device->advance(40 * mp3FrameSeconds - 0.01);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "still sounding just before its end";
    audio->pauseBackgroundMusic();
    m_device->advance(5);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "a paused track does not run out";
    audio->resumeBackgroundMusic();
    m_device->advance(0.02);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(m_device->currentTrack(), "");

    audio->playBackgroundMusic("sounds/theme.mp3", false);
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // The play request is still recorded for an unreadable file; the track ends at the next
    // advance, however small the step.
    audio->playBackgroundMusic("sounds/missing.mp3", false);
    m_device->advance(1.0 / 60);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << "a track that cannot be read has no length";

    // Only a track that runs out leaves a "music end". The theme replaced by the jingle leaves
    // none, nor does the stopped one.
    const std::vector<std::string> expected = {
        "music play sounds/theme.mp3 loop",
        "music play sounds/jingle.mp3 once",
        "music pause",
        "music resume",
        "music end sounds/jingle.mp3",
        "music play sounds/theme.mp3 once",
        "music stop",
        "music play sounds/missing.mp3 once",
        "music end sounds/missing.mp3",
    };
    EXPECT_EQ(m_device->events(), expected);
}

TEST_F(AudioEngineTest, EffectIdsStartAtOneAndStoppingTouchesOnlyThatEffect) {
    AudioEngine* audio = AudioEngine::getInstance();
    unsigned click = audio->playEffect("sounds/click.wav");
    unsigned theme = audio->playEffect("sounds/theme.mp3", true, 1.0f, -0.5f, 0.25f);
    unsigned jingle = audio->playEffect("sounds/jingle.mp3");
    EXPECT_EQ(click, 1u);
    EXPECT_EQ(theme, 2u);
    EXPECT_EQ(jingle, 3u);

    // The looping theme and the 1.045 s jingle both outlast these 0.6 s, so only the click is
    // gone.
    m_device->advance(0.6); // the click (0.5 s) has finished
    EXPECT_FALSE(m_device->isEffectActive(click));
    for (unsigned id : {0u, click, 999u})
        audio->stopEffect(id); // zero, finished, unknown: nothing happens
    EXPECT_TRUE(m_device->isEffectActive(theme));
    EXPECT_TRUE(m_device->isEffectActive(jingle));

    audio->stopEffect(jingle);
    EXPECT_FALSE(m_device->isEffectActive(jingle));
    EXPECT_TRUE(m_device->isEffectActive(theme));
    audio->stopAllEffects();
    EXPECT_FALSE(m_device->isEffectActive(theme));

    // The list of played effects keeps its entries after they finish or are stopped.
    auto played = m_device->playedEffects();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].asset, "sounds/click.wav");
    EXPECT_FALSE(played[0].loop);
    EXPECT_EQ(played[1].asset, "sounds/theme.mp3");
    EXPECT_TRUE(played[1].loop);
    EXPECT_FLOAT_EQ(played[1].pan, -0.5f);
    EXPECT_FLOAT_EQ(played[1].gain, 0.25f);
    // Neither the click's natural end nor the three stops without a target leave an event, so
    // "effect stop 3" comes straight after the plays.
    const std::vector<std::string> expected = {"effect sounds/click.wav", "effect sounds/theme.mp3",
                                               "effect sounds/jingle.mp3", "effect stop 3", "effect stop all"};
    EXPECT_EQ(m_device->events(), expected);
}

TEST_F(AudioEngineTest, WithoutADeviceEveryCallIsHarmless) {
    AudioEngine* audio = AudioEngine::getInstance();
    audio->end();
    // Wipes whatever was recorded up to and including end(), so the empty list below speaks only
    // for the calls that follow.
    m_device->clearHistory();
    // Zero is the id for "nothing was played", which is why real ids start at one.
    EXPECT_EQ(audio->playEffect("sounds/click.wav"), 0u);
    audio->playBackgroundMusic("sounds/theme.mp3", true);
    audio->preloadEffect("sounds/click.wav");
    audio->stopEffect(1);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(m_device->events().empty());
}

// The sound worker preloads the whole list while the main thread keeps playing; run it on both outputs.
TEST_F(AudioEngineTest, PreloadAndStopFromAWorkerWhileTheMainThreadPlays) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1); // a real mixer with no sound card needed
    const std::vector<std::string> list = {"sounds/click.wav", "sounds/jingle.mp3", "sounds/theme.mp3"};
    // Created after the driver variable is set, since SDL looks at it when it opens audio.
    auto sdl = std::make_shared<SdlAudioDevice>();
    ASSERT_TRUE(sdl->isOpen()) << "SDL's dummy audio driver is always there";
    struct Case {
        const char* name;
        std::shared_ptr<AudioDevice> device;
    };
    const Case cases[] = {{"recording", m_device}, {"sdl_mixer", sdl}};
    std::string root = m_dir.string() + "/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioEngine* audio = AudioEngine::getInstance();
        // On the second pass this replaces the recording device with the SDL one without an end()
        // in between.
        audio->init(c.device, [root](const std::string& path) { return root + path; });
        std::atomic<bool> done{false};
        // The worker uses audio, done and list by reference, so it must be joined before this pass
        // of the loop ends. The checks up to the join are EXPECTs: an ASSERT would return with the
        // thread still joinable and terminate the process.
        std::thread worker([&] {
            for (int round = 0; round < 20; ++round) {
                audio->stopBackgroundMusic();
                audio->stopAllEffects();
                for (const std::string& path : list) {
                    audio->preloadEffect(path);
                    audio->preloadBackgroundMusic(path);
                }
            }
            done = true;
        });
        unsigned lastId = 0;
        while (!done) {
            // The last id picks the next file: 0 gives the click, 1 the jingle, 2 the theme, 3 the
            // click again. After a zero id the same file is tried once more.
            unsigned id = audio->playEffect(list[lastId % list.size()]);
            if (id != 0) {
                // Ids have to rise even while the worker stops everything, but they may skip
                // numbers.
                EXPECT_GT(id, lastId);
                lastId = id;
            }
            audio->playBackgroundMusic("sounds/theme.mp3", true);
            // The answer is ignored because the worker may stop the music between the two calls;
            // only after the join is it certain.
            audio->isBackgroundMusicPlaying();
            audio->stopEffect(id);
        }
        worker.join();
        audio->playBackgroundMusic("sounds/theme.mp3", true);
        EXPECT_TRUE(audio->isBackgroundMusicPlaying());
        audio->stopBackgroundMusic();
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    }
    auto preloaded = m_device->preloadedEffects();
    // The recording device served the first pass alone: 20 rounds of 3 files make 60. Music
    // preloads are not in this list, or it would hold 120.
    ASSERT_EQ(preloaded.size(), 20 * list.size());
    for (size_t i = 0; i < preloaded.size(); ++i)
        EXPECT_EQ(preloaded[i], list[i % list.size()]);
}

} // namespace
