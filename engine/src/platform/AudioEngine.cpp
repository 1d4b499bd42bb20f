/*
 * Passes sound calls to a replaceable device, after turning paths into what the resolver returns.
 * The playback calls hold m_mutex for their whole length, so init() or end() on another thread
 * cannot swap the device halfway. Before init() and after end() there is no device: commands do
 * nothing and queries report no sound.
 */
#include "engine/platform/AudioEngine.h"

#include "engine/platform/AudioDevice.h"

namespace engine {

AudioEngine* AudioEngine::getInstance() {
    // Never destroyed: the sound worker may still be preloading while the process exits.
    static AudioEngine* engine = new AudioEngine();
    return engine;
}

void AudioEngine::init(std::shared_ptr<AudioDevice> device, PathResolver resolver) {
    // The old device is silenced before it is replaced, since nothing sent through this class
    // would reach it afterwards.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_device) {
        m_device->stopMusic();
        m_device->stopAllEffects();
    }
    m_device = std::move(device);
    m_resolver = std::move(resolver);
}

void AudioEngine::end() {
    // Declared outside the locked block, so if this is the last reference the device is destroyed
    // after the mutex is free. The resolver stays in place.
    std::shared_ptr<AudioDevice> device;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        device.swap(m_device);
        if (device) {
            device->stopMusic();
            device->stopAllEffects();
        }
    }
}

// The caller shares ownership, so the device it gets stays alive even if end() runs meanwhile.
std::shared_ptr<AudioDevice> AudioEngine::getDevice() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_device;
}

// Takes no lock itself: callers already hold m_mutex, which is not recursive. For the same reason
// a resolver must not call back into this engine.
std::string AudioEngine::resolve(const std::string& path) const {
    return m_resolver ? m_resolver(path) : path;
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_device)
        return 0;
    // The id is used up even if the device then refuses the sound. After 4294967295, with 32-bit
    // unsigned, the counter wraps to 0 and is moved on to 1.
    unsigned id = m_nextId++;
    if (m_nextId == 0)
        m_nextId = 1; // 0 always means "no effect"
    return m_device->playEffect(id, path, resolve(path), loop, pitch, pan, gain) ? id : 0;
}

void AudioEngine::stopEffect(unsigned id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_device && id != 0)
        m_device->stopEffect(id);
}

void AudioEngine::stopAllEffects() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_device)
        m_device->stopAllEffects();
}

void AudioEngine::pauseAllEffects() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_device)
        m_device->pauseAllEffects();
}

void AudioEngine::resumeAllEffects() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_device)
        m_device->resumeAllEffects();
}

void AudioEngine::preloadEffect(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_device)
        m_device->preloadEffect(path, resolve(path));
}

void AudioEngine::unloadEffect(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_device)
        m_device->unloadEffect(path, resolve(path));
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_device)
        m_device->playMusic(path, resolve(path), loop);
}

void AudioEngine::stopBackgroundMusic() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_device)
        m_device->stopMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_device)
        m_device->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_device)
        m_device->resumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_device && m_device->isMusicPlaying();
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_device)
        m_device->preloadMusic(path, resolve(path));
}

} // namespace engine
