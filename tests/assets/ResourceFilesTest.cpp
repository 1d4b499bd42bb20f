// Every file the game names is in Resources/ and opens the way the game opens it.
#include "AssetCatalog.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <vector>

using namespace assetcheck;

namespace {

// Opens the listed assets with SDL_image, SDL_mixer and SDL_ttf and checks what comes out: decoded
// sizes, loudness, file headers, glyphs and durations. The asset list and the libraries are set up
// once for the suite and shared through static members. SetUp stops a test when the list is
// unusable, while tests that need sound or fonts check their own ready flag, so a library that
// fails to start does not fail the image test. Most tests pick their files with pathsOfKind and
// free each object before loading the next.
class ResourceFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_entries = readAssetList(s_listError);
        // The dummy driver lets the mixer open without a sound card, exactly like the headless runs.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        // SDL chooses its audio driver during this call, so the environment variable must be set
        // before it.
        s_audioReady = SDL_Init(SDL_INIT_AUDIO) == 0;
        if (s_audioReady) {
            Mix_Init(MIX_INIT_MP3);
            // From here on the flag means that the mixer device is open, not just that SDL
            // started.
            s_audioReady = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
        }
        s_ttfReady = TTF_Init() == 0;
    }

    // Undoes the setup in reverse: fonts, then the audio device, then the mixer library, and SDL
    // itself last. The flags keep it from closing what never opened.
    static void TearDownTestSuite() {
        if (s_ttfReady) {
            TTF_Quit();
        }
        if (s_audioReady) {
            Mix_CloseAudio();
            Mix_Quit();
        }
        SDL_Quit();
    }

    // A fatal failure here keeps the test body from running. The list must also have entries,
    // because loops over an empty one would pass without checking anything.
    void SetUp() override {
        ASSERT_TRUE(s_listError.empty()) << s_listError;
        ASSERT_FALSE(s_entries.empty());
    }

    static std::vector<AssetEntry> s_entries;
    static std::string s_listError;
    static bool s_audioReady;
    static bool s_ttfReady;
};

std::vector<AssetEntry> ResourceFiles::s_entries;
std::string ResourceFiles::s_listError;
bool ResourceFiles::s_audioReady = false;
bool ResourceFiles::s_ttfReady = false;

// Returns at most n bytes. A shorter file gives a shorter string and an unreadable one an empty
// string, so callers must check the size before indexing.
std::string headOf(const std::string& path, size_t n) {
    std::ifstream in(resourcePath(path), std::ios::binary);
    std::string head(n, '\0');
    in.read(head.data(), static_cast<std::streamsize>(n));
    head.resize(static_cast<size_t>(in.gcount()));
    return head;
}

} // namespace

TEST_F(ResourceFiles, ListNamesEachAssetOnce) {
    std::set<std::string> seen;
    for (const auto& entry : s_entries) {
        // insert reports false for a path already seen. The kind is not part of the key, so one
        // path under two kinds counts as a duplicate too.
        EXPECT_TRUE(seen.insert(entry.path).second) << entry.path << " is listed twice";
    }
    // Guards the per-kind tests below, which would pass with nothing to load if a kind had no
    // entries.
    for (const char* kind : {"image", "music", "effect", "font"}) {
        EXPECT_FALSE(pathsOfKind(s_entries, kind).empty()) << "no " << kind << " in the list";
    }
}

TEST_F(ResourceFiles, EveryImageDecodes) {
    for (const auto& path : pathsOfKind(s_entries, "image")) {
        SDL_Surface* image = IMG_Load(resourcePath(path).c_str());
        EXPECT_NE(image, nullptr) << path << ": " << IMG_GetError();
        if (image) {
            EXPECT_GT(image->w, 0) << path;
            EXPECT_GT(image->h, 0) << path;
            SDL_FreeSurface(image);
        }
    }
}

TEST_F(ResourceFiles, EveryMusicTrackLoads) {
    ASSERT_TRUE(s_audioReady) << Mix_GetError();
    for (const auto& path : pathsOfKind(s_entries, "music")) {
        Mix_Music* music = Mix_LoadMUS(resourcePath(path).c_str());
        EXPECT_NE(music, nullptr) << path << ": " << Mix_GetError();
        if (music) {
            Mix_FreeMusic(music);
        }
    }
}

TEST_F(ResourceFiles, EveryEffectLoadsAndHasSound) {
    ASSERT_TRUE(s_audioReady) << Mix_GetError();
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
    // Mix_LoadWAV converts samples to the format of the opened device, so this decides whether the
    // cast to Sint16 below is valid.
    ASSERT_EQ(format, AUDIO_S16SYS) << "the peak check reads 16-bit samples";
    for (const auto& path : pathsOfKind(s_entries, "effect")) {
        Mix_Chunk* chunk = Mix_LoadWAV(resourcePath(path).c_str());
        EXPECT_NE(chunk, nullptr) << path << ": " << Mix_GetError();
        if (!chunk) {
            continue;
        }
        // A silent file decodes too; an effect must actually make a sound.
        int peak = 0;
        const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
        // alen counts bytes, hence the division by 2 for 16-bit samples. The channels are
        // interleaved, so the loop covers both.
        for (Uint32 i = 0; i < chunk->alen / 2; ++i) {
            // Widening to int first lets -32768 become 32768, which does not fit in a Sint16.
            peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        }
        EXPECT_GT(peak, 3000) << path << " is (nearly) silent";
        Mix_FreeChunk(chunk);
    }
}

TEST_F(ResourceFiles, SoundFilesAreTheFormatTheirNamesSay) {
    for (const auto& entry : s_entries) {
        if (entry.kind != "music" && entry.kind != "effect") {
            continue;
        }
        const std::string head = headOf(entry.path, 12);
        ASSERT_EQ(head.size(), 12u) << entry.path << " is missing or too short";
        const bool riffWave = head.compare(0, 4, "RIFF") == 0 && head.compare(8, 4, "WAVE") == 0;
        const bool mp3 = head.compare(0, 3, "ID3") == 0 || (static_cast<unsigned char>(head[0]) == 0xFF &&
                                                            (static_cast<unsigned char>(head[1]) & 0xE0) == 0xE0);
        if (entry.path.ends_with(".wav")) {
            EXPECT_TRUE(riffWave) << entry.path << " is not a RIFF/WAVE file";
        } else if (entry.path.ends_with(".mp3")) {
            EXPECT_TRUE(mp3) << entry.path << " is not an MPEG audio file";
        } else {
            ADD_FAILURE() << entry.path << ": sounds are .wav or .mp3";
        }
    }
}

TEST_F(ResourceFiles, FontOpensAndDrawsHangul) {
    ASSERT_TRUE(s_ttfReady) << TTF_GetError();
    for (const auto& path : pathsOfKind(s_entries, "font")) {
        TTF_Font* font = TTF_OpenFont(resourcePath(path).c_str(), 34);
        ASSERT_NE(font, nullptr) << path << ": " << TTF_GetError();
        // The dialogue and every label are Korean: the syllables, the digits and the "~" of the script.
        for (Uint32 glyph :
             {0xAC00u, 0xAC8Cu, 0xC784u, 0xB4DCu, 0xD7A3u, static_cast<Uint32>('7'), static_cast<Uint32>('~')}) {
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, glyph)) << path << " lacks U+" << std::hex << glyph;
        }
        int w = 0;
        int h = 0;
        ASSERT_EQ(TTF_SizeUTF8(font, "게임 모드", &w, &h), 0) << TTF_GetError();
        EXPECT_GT(w, 100);
        EXPECT_GT(h, 20);
        TTF_CloseFont(font);
    }
}

// Loops are short tunes; the three tracks played once last as long as the scene they play under.
TEST_F(ResourceFiles, MusicLastsWhatItsSceneNeeds) {
    ASSERT_TRUE(s_audioReady) << Mix_GetError();
    // Once-played: the money rain can run 32.5 s (ten pockets up to 3 s apart, a 3 s fall, the 1.5 s
    // verdict); the news opening covers the 8.5 s before the anchor speaks; the engine idles through a line.
    const std::map<std::string, std::pair<double, double>> once = {
        {"sounds/sound_bgm_game11.mp3", {32.5, 40.0}},
        {"sounds/sound_news_start.mp3", {8.5, 12.0}},
        {"sounds/sound_car_engine.mp3", {5.0, 12.0}},
        {"sounds/sound_news_end.mp3", {2.0, 8.0}},
    };
    for (const auto& path : pathsOfKind(s_entries, "music")) {
        Mix_Music* music = Mix_LoadMUS(resourcePath(path).c_str());
        ASSERT_NE(music, nullptr) << path << ": " << Mix_GetError();
        // Read before the track is freed. SDL_mixer returns -1 when it cannot tell the length,
        // which fails the lower bound.
        const double seconds = Mix_MusicDuration(music);
        Mix_FreeMusic(music);
        const auto found = once.find(path);
        // Tracks absent from the map are treated as loops and must last 8 to 20.5 seconds. The
        // keys must match the list's paths exactly, or a track falls back to these limits.
        const double low = found != once.end() ? found->second.first : 8.0;
        const double high = found != once.end() ? found->second.second : 20.5;
        EXPECT_GE(seconds, low) << path;
        EXPECT_LE(seconds, high) << path;
    }
}

// The plate shows the nickname at size 36, and the nickname field takes up to seven characters.
TEST_F(ResourceFiles, NamePlateHoldsTheLongestNickname) {
    ASSERT_TRUE(s_ttfReady) << TTF_GetError();
    TTF_Font* font = TTF_OpenFont(resourcePath("fonts/BMJUA_ttf.ttf").c_str(), 36);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    int textW = 0;
    int textH = 0;
    // Only measures the text and draws nothing, so the font can be closed before the plates are
    // loaded.
    ASSERT_EQ(TTF_SizeUTF8(font, "뷁뷁뷁뷁뷁뷁뷁", &textW, &textH), 0) << TTF_GetError();
    TTF_CloseFont(font);
    for (const char* plate : {"images/game/game_text_name_bg1.png", "images/game/game_text_name_bg2.png"}) {
        SDL_Surface* image = IMG_Load(resourcePath(plate).c_str());
        ASSERT_NE(image, nullptr) << plate << ": " << IMG_GetError();
        // The 24 extra pixels are room beside the text: a name 200 wide needs a plate of at least
        // 224.
        EXPECT_GE(image->w, textW + 24) << plate << " is too narrow for seven characters (" << textW << " px)";
        EXPECT_GE(image->h, textH) << plate;
        SDL_FreeSurface(image);
    }
}

// The face maps every syllable, so a look at the character map alone misses a glyph without an outline: each
// character a player can type must leave ink. The rare syllables of a nickname typed with an input method are
// the ones the round face lacks.
TEST_F(ResourceFiles, FontDrawsEveryCharacterAPlayerCanType) {
    ASSERT_TRUE(s_ttfReady) << TTF_GetError();
    TTF_Font* font = TTF_OpenFont(resourcePath("fonts/BMJUA_ttf.ttf").c_str(), 32);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    const auto hasInk = [font](Uint32 ch) {
        SDL_Surface* glyph = TTF_RenderGlyph32_Blended(font, ch, SDL_Color{0, 0, 0, 255});
        if (!glyph)
            return false;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(glyph);
        if (!rgba)
            return false;
        bool ink = false;
        for (int y = 0; y < rgba->h && !ink; ++y) {
            const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
            for (int x = 0; x < rgba->w && !ink; ++x)
                ink = row[x * 4 + 3] > 128;
        }
        SDL_FreeSurface(rgba);
        return ink;
    };
    const struct {
        const char* what;
        Uint32 first;
        Uint32 last;
    } ranges[] = {
        {"printable ASCII", '!', '~'},
        {"the jamo shown while composing", 0x3131, 0x3163},
        {"the Hangul syllables", 0xAC00, 0xD7A3},
    };
    for (const auto& range : ranges) {
        std::vector<Uint32> blank;
        for (Uint32 ch = range.first; ch <= range.last; ++ch) {
            if (!hasInk(ch))
                blank.push_back(ch);
        }
        EXPECT_TRUE(blank.empty()) << range.what << ": " << blank.size() << " draw nothing, the first U+" << std::hex
                                   << std::uppercase << blank.front();
    }
    TTF_CloseFont(font);
}
