#pragma once

#include <memory>

#include "engine/platform/Vibration.h"

struct _SDL_Haptic;

namespace engine {

// Vibration on the first SDL haptic device that can rumble; with none it does nothing.
class SdlHapticVibration final : public Vibration {
public:
    // Never fails: a machine without a rumble device gets a vibration that does nothing.
    static std::unique_ptr<SdlHapticVibration> Open();
    SdlHapticVibration(const SdlHapticVibration&) = delete;
    SdlHapticVibration& operator=(const SdlHapticVibration&) = delete;
    ~SdlHapticVibration() override;

    void Vibrate() override;
    bool HasMotor() const override { return m_haptic != nullptr; }

private:
    SdlHapticVibration() = default;

    _SDL_Haptic* m_haptic = nullptr;
    bool m_subsystem = false;
};

} // namespace engine
