#pragma once

#include <memory>
#include <string>
#include <utility>

namespace engine {

// A decoded sound, ready to play on the device that loaded it. Clips are shared: every source
// that plays one holds it, and it is freed with the last holder.
class AudioClip {
public:
    AudioClip(std::string name, double lengthSeconds) : m_name(std::move(name)), m_length(lengthSeconds) {}
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    virtual ~AudioClip() = default;

    // The name it was loaded under ("cut" for "Sound/cut").
    const std::string& Name() const { return m_name; }
    // Its length in seconds.
    double Length() const { return m_length; }

private:
    std::string m_name;
    double m_length;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace engine
