/*
 * Stands in for a sound card: it plays nothing, but keeps track of what would be sounding and
 * writes each request down as a text event. Durations are read from the WAV or MP3 data and
 * cached, and advance() counts them down on the caller's clock, so sounds end at repeatable
 * moments. The public methods that touch the device's state take one mutex, while the private
 * helpers rely on their caller holding it. Music is a single voice guarded by an on/off flag;
 * effects are voices keyed by id.
 */
#include "engine/headless/RecordingAudioDevice.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// Subtracting a step like 1/60 many times leaves a rounding residue. Without this margin a sound
// could last one frame too long.
constexpr double endTolerance = 1e-9;

// An unreadable file gives no bytes, which the parsers below report as an unknown duration.
std::vector<unsigned char> readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {};
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// Lowest byte first: 44 AC 00 00 gives 0xAC44, or 44100. The top byte is widened before the shift
// so that it cannot run into an int's sign bit.
uint32_t le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}

// Walks the chunks after the 12-byte RIFF header, each with a 4-byte name and a 4-byte size. Gives
// -1 when there is no data chunk, or when no byte rate came before it.
double wavDuration(const std::vector<unsigned char>& bytes) {
    uint32_t byteRate = 0;
    for (size_t pos = 12; pos + 8 <= bytes.size();) {
        uint32_t size = le32(&bytes[pos + 4]);
        // The byte rate lies 8 bytes into the chunk's body, hence 16 from its start; the check
        // covers its four bytes.
        if (std::memcmp(&bytes[pos], "fmt ", 4) == 0 && pos + 20 <= bytes.size())
            byteRate = le32(&bytes[pos + 16]);
        if (std::memcmp(&bytes[pos], "data", 4) == 0) {
            if (byteRate == 0)
                return -1;
            // The header may claim more than the file holds, so the smaller size counts. For
            // example, 88200 bytes at 88200 bytes per second last 1 s.
            uint64_t available = bytes.size() - (pos + 8);
            return static_cast<double>(size < available ? size : available) / byteRate;
        }
        // Chunks are padded to an even length: a 5-byte body moves on by 8 + 5 + 1 = 14.
        pos += 8 + size + (size & 1);
    }
    return -1;
}

// Sums the MPEG audio frames: exact for constant and variable bit rates alike.
double mp3Duration(const std::vector<unsigned char>& bytes) {
    // Kilobits per second, by MPEG 1 or later, then layer, then the header's index. Indexes 0 and
    // 15 are turned away before the lookup.
    static const int bitrates[2][3][16] = {{{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
                                            {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
                                            {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}},
                                           {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
                                            {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
                                            {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}}};
    static const int rates[3] = {44100, 48000, 32000};
    size_t pos = 0;
    if (bytes.size() >= 10 && std::memcmp(bytes.data(), "ID3", 3) == 0) {
        // The tag size is stored 7 bits to a byte: 00 00 02 01 means 2 * 128 + 1 = 257, so the
        // audio is looked for from byte 267.
        pos = 10 + ((bytes[6] & 0x7f) << 21 | (bytes[7] & 0x7f) << 14 | (bytes[8] & 0x7f) << 7 | (bytes[9] & 0x7f));
        if (bytes[5] & 0x10)
            pos += 10; // footer
    }
    double seconds = 0;
    int frames = 0;
    while (pos + 4 <= bytes.size()) {
        const unsigned char* h = &bytes[pos];
        // A frame header starts with eleven set bits.
        if (h[0] != 0xff || (h[1] & 0xe0) != 0xe0) {
            // An ID3v1 tag after the audio ends the count, so its text is not searched for frames.
            if (frames > 0 && pos + 3 <= bytes.size() && std::memcmp(h, "TAG", 3) == 0)
                break;
            ++pos; // resynchronise over junk
            continue;
        }
        int version = (h[1] >> 3) & 3;     // 3 = MPEG 1, 2 = MPEG 2, 0 = MPEG 2.5
        int layer = 4 - ((h[1] >> 1) & 3); // 1, 2 or 3
        int bitrateIndex = h[2] >> 4;
        int rateIndex = (h[2] >> 2) & 3;
        // Reserved values mean this was no real header, and bitrate index 0 gives no length to
        // jump by. The search goes on one byte further.
        if (version == 1 || layer == 4 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
            ++pos;
            continue;
        }
        bool mpeg1 = version == 3;
        int rate = rates[rateIndex] / (mpeg1 ? 1 : version == 2 ? 2 : 4);
        int bitrate = bitrates[mpeg1 ? 0 : 1][layer - 1][bitrateIndex] * 1000;
        int padding = (h[2] >> 1) & 1;
        int samples;
        size_t length;
        if (layer == 1) {
            samples = 384;
            // Layer 1 counts in slots of 4 bytes, so the padding slot is added before multiplying.
            length = static_cast<size_t>((12 * bitrate / rate + padding) * 4);
        } else {
            samples = (layer == 3 && !mpeg1) ? 576 : 1152;
            // For MPEG 1 layer 3 at 128 kbit/s and 44100 Hz: 144 * 128000 / 44100 = 417 bytes, or
            // 418 with padding. The division must drop the fraction, or the next header would be
            // missed.
            length = static_cast<size_t>(samples / 8 * bitrate / rate + padding);
        }
        // A frame cannot be shorter than its own header, and a length of 0 would keep the loop in
        // place.
        if (length < 4) {
            ++pos;
            continue;
        }
        // The encoder's leading Xing/Info frame is silent bookkeeping, not sound.
        bool infoFrame = false;
        // Only the first frame can be one. The marker's offset varies with the version and channel
        // mode, so the first 64 bytes are searched for it.
        if (frames == 0 && pos + std::min<size_t>(length, 64) <= bytes.size()) {
            std::string head(reinterpret_cast<const char*>(h), std::min<size_t>(length, 64));
            infoFrame = head.find("Xing") != std::string::npos || head.find("Info") != std::string::npos;
        }
        if (!infoFrame)
            seconds += static_cast<double>(samples) / rate;
        ++frames;
        pos += length;
    }
    return frames > 0 ? seconds : -1;
}

} // namespace

// Chosen by content, not by file extension: whatever lacks a RIFF/WAVE header is scanned as MPEG
// audio.
double RecordingAudioDevice::soundDuration(const std::string& file) {
    std::vector<unsigned char> bytes = readFile(file);
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(&bytes[8], "WAVE", 4) == 0) {
        return wavDuration(bytes);
    }
    return mp3Duration(bytes);
}

// Reads each file once and remembers failures too, as a negative value. Callers get 0 for those,
// so such a sound, unless looped or paused, ends at the next advance().
double RecordingAudioDevice::durationOf(const std::string& file) {
    auto it = m_durations.find(file);
    if (it == m_durations.end())
        it = m_durations.emplace(file, soundDuration(file)).first;
    return it->second < 0 ? 0 : it->second;
}

// Called with the mutex held, so the listener runs under the lock: it must not call back into a
// method that takes it, or it would deadlock.
void RecordingAudioDevice::record(const std::string& line) {
    m_events.push_back(line);
    if (m_listener)
        m_listener(line);
}

void RecordingAudioDevice::setEventListener(std::function<void(const std::string&)> listener) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_listener = std::move(listener);
}

// Looping and paused voices lose no time. Music that runs out is recorded as an event, while
// effects that run out vanish silently.
void RecordingAudioDevice::advance(double seconds) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_musicOn && !m_music.loop && !m_music.paused) {
        m_music.remaining -= seconds;
        if (m_music.remaining <= endTolerance) {
            m_musicOn = false;
            record("music end " + m_music.asset);
        }
    }
    for (auto it = m_effects.begin(); it != m_effects.end();) {
        Voice& voice = it->second;
        if (!voice.loop && !voice.paused)
            voice.remaining -= seconds;
        it = (!voice.loop && voice.remaining <= endTolerance) ? m_effects.erase(it) : std::next(it);
    }
}

// Ends the track as if it had run out, even a looping or paused one, and records the same event as
// advance(). With no music on, nothing is recorded.
void RecordingAudioDevice::endMusic() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_musicOn)
        return;
    m_musicOn = false;
    record("music end " + m_music.asset);
}

std::string RecordingAudioDevice::currentTrack() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_musicOn ? m_music.asset : std::string();
}

bool RecordingAudioDevice::isMusicLooping() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_musicOn && m_music.loop;
}

bool RecordingAudioDevice::isMusicPaused() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_musicOn && m_music.paused;
}

std::vector<RecordingAudioDevice::PlayedEffect> RecordingAudioDevice::playedEffects() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_played;
}

// A paused effect still counts as active; one that ran out or was stopped does not.
bool RecordingAudioDevice::isEffectActive(unsigned id) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_effects.count(id) != 0;
}

std::vector<std::string> RecordingAudioDevice::preloadedEffects() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_preloadedEffects;
}

std::vector<std::string> RecordingAudioDevice::preloadedMusic() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_preloadedMusic;
}

std::vector<std::string> RecordingAudioDevice::events() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_events;
}

// Forgets only the records. Voices now sounding, cached durations and the listener stay.
void RecordingAudioDevice::clearHistory() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.clear();
    m_played.clear();
    m_preloadedEffects.clear();
    m_preloadedMusic.clear();
}

bool RecordingAudioDevice::preloadEffect(const std::string& asset, const std::string& file) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Measures the file now, so that a later play finds its duration in the cache.
    durationOf(file);
    m_preloadedEffects.push_back(asset);
    record("preload effect " + asset);
    return true;
}

void RecordingAudioDevice::unloadEffect(const std::string& asset, const std::string&) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Voices still playing this asset are cut off with it.
    for (auto it = m_effects.begin(); it != m_effects.end();) {
        it = it->second.asset == asset ? m_effects.erase(it) : std::next(it);
    }
    record("unload effect " + asset);
}

bool RecordingAudioDevice::playEffect(unsigned id, const std::string& asset, const std::string& file, bool loop,
                                      float pitch, float pan, float gain) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_played.push_back(PlayedEffect{id, asset, loop, pitch, pan, gain});
    // An id in use again replaces its earlier voice, while the play history keeps both entries.
    m_effects[id] = Voice{asset, loop, false, durationOf(file)};
    record("effect " + asset);
    return true;
}

void RecordingAudioDevice::stopEffect(unsigned id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Recorded only if the effect was still active; an unknown or finished id leaves no event.
    if (m_effects.erase(id))
        record("effect stop " + std::to_string(id));
}

void RecordingAudioDevice::stopAllEffects() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_effects.clear();
    record("effect stop all");
}

void RecordingAudioDevice::pauseAllEffects() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only the voices present now are paused; an effect played afterwards starts running.
    for (auto& entry : m_effects)
        entry.second.paused = true;
    record("effect pause all");
}

void RecordingAudioDevice::resumeAllEffects() {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& entry : m_effects)
        entry.second.paused = false;
    record("effect resume all");
}

bool RecordingAudioDevice::preloadMusic(const std::string& asset, const std::string& file) {
    std::lock_guard<std::mutex> lock(m_mutex);
    durationOf(file);
    m_preloadedMusic.push_back(asset);
    record("preload music " + asset);
    return true;
}

bool RecordingAudioDevice::playMusic(const std::string& asset, const std::string& file, bool loop) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_musicOn = true;
    // Takes the place of any current track, for which no stop or end event is recorded.
    m_music = Voice{asset, loop, false, durationOf(file)};
    record("music play " + asset + (loop ? " loop" : " once"));
    return true;
}

void RecordingAudioDevice::stopMusic() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The voice's data stays behind, but the other methods check this flag before using it.
    m_musicOn = false;
    record("music stop");
}

void RecordingAudioDevice::pauseMusic() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_musicOn)
        m_music.paused = true;
    // Recorded even when no music is on, since the events log the requests made.
    record("music pause");
}

void RecordingAudioDevice::resumeMusic() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_musicOn)
        m_music.paused = false;
    record("music resume");
}

bool RecordingAudioDevice::isMusicPlaying() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Paused music still counts as playing; isMusicPaused() tells the two apart.
    return m_musicOn;
}

} // namespace engine
