#pragma once
// The toolkit's static helpers: sound effects and music, random numbers, the toast band, and a few
// number, text and geometry helpers.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {
class Sprite;
}

/// Where a toast band sits: top, middle or bottom of the window; any other value is the bottom.
enum ToastPos {
    TOAST_TOP = 0,
    TOAST_MIDDLE = 1,
    TOAST_BOTTOM = 2,
};

/// Static helpers of the toolkit (main thread, except the preload calls, which the sound worker makes).
class TQUtils {
public:
    /// The helper object, made on first use (nothing needs it: every operation is static).
    static TQUtils* getInstance();
    /// Deletes the helper object.
    static void releaseInstance();

    /// Plays an effect once; its id.
    static unsigned int playEffect(const std::string& path);
    /// Plays an effect, looping when asked; its id.
    static unsigned int playEffect(const std::string& path, bool loop);
    /// Loads an effect so that its first play starts at once.
    static void preloadEffect(const std::string& path);
    /// Stops one effect.
    static void stopEffect(unsigned int id);
    /// Stops every effect.
    static void stopAllEffects();
    /// Pauses every effect.
    static void pauseAllEffects();
    /// Resumes every paused effect.
    static void resumeAllEffects();
    /// Plays a music track once, replacing the one playing.
    static void playBackgroundMusic(const std::string& path);
    /// Plays a music track, looping when asked, replacing the one playing.
    static void playBackgroundMusic(const std::string& path, bool loop);
    /// Loads a music track.
    static void preloadBackgroundMusic(const std::string& path);
    /// Stops the music.
    static void stopBackgroundMusic();
    /// Pauses the music.
    static void pauseBackgroundMusic();
    /// Resumes the music.
    static void resumeBackgroundMusic();
    /// Whether a track is sounding.
    static bool isBackgroundMusicPlaying();

    /// 0 to n - 1 from the engine's random source; 0 when n is below 1.
    static int getArc4random(int n);
    /// base to base + n - 1 (the absolute value of that); base when n is below 1.
    static int getArc4random(int n, int base);
    /// 0 to n - 1 as an absolute value; 0 when n is below 1.
    static int getArc4random(long n);
    /// rand() modulo n, reseeded from the clock first; 0 when n is below 1.
    static int getRandom(int n);
    /// base + rand() modulo n, reseeded from the clock first; base when n is below 1.
    static int getRandom(int base, int n);

    /// A toast band over the running scene for 2.4 s.
    static void showToast(const char* text, ToastPos pos);

    /// Decimal text.
    static std::string to_string(int value);
    /// Decimal text.
    static std::string to_string(long value);
    /// Groups digits in threes with commas, counted from the right.
    static std::string toComma(const std::string& digits);
    /// The absolute amount grouped in threes, then the won sign of the bitmap font ("w").
    static std::string getCommaToBMFontWon(int amount);
    /// Wall-clock milliseconds since 1970.
    static int64_t getCurrentTimeInMilli();
    /// Euclidean distance.
    static double getDistance(const engine::Vec2& a, const engine::Vec2& b);
    /// Direction from (x1, y1) to (x2, y2) in degrees.
    static double getAngle(double x1, double y1, double x2, double y2);
    /// Whether two sprites' boxes meet; with pixel set, whether some point of the overlap is drawn by both pictures.
    static bool areSpritesColliding(engine::Sprite* a, engine::Sprite* b, bool pixel);
    /// Whether the two boxes, each shrunk about its centre by its factor, overlap or touch.
    static bool intersectsSprite(engine::Sprite* a, engine::Sprite* b, float fa, float fb);
    /// x rounded to digits decimals.
    static double Rounding(double x, int digits);
    /// The pieces of text between any of the delimiter characters.
    static std::vector<std::string> Split(const std::string& text, const std::string& delimiters);
    /// Milliseconds as minutes and seconds ("1분2.5초"), at most 60 minutes.
    static std::string clearTimeString(long long milliseconds);
    /// Every occurrence of from replaced by to.
    static std::string replaceAll(const std::string& text, const std::string& from, const std::string& to);
    /// The leading decimal digits of a version text as a number (0 without digits; capped at the int range).
    static int versionNumber(const std::string& text);
    /// Characters counted the old way: a byte with the top bit set starts a three-byte character.
    static int stringLength(const std::string& text);

private:
    TQUtils() = default;
    static TQUtils* instance;
};
