#include <gtest/gtest.h>

#include "engine/backend/sdl_haptic/SdlHapticVibration.h"

namespace engine {
namespace {

// Machines here have no rumble device; the vibration must then accept requests and do nothing.
TEST(SdlHapticVibration, WorksWithOrWithoutAMotor)
{
    const std::unique_ptr<SdlHapticVibration> vibration = SdlHapticVibration::Open();
    ASSERT_NE(vibration, nullptr);
    vibration->Vibrate();
    vibration->Vibrate();
    if (!vibration->HasMotor())
        SUCCEED() << "no motor: requests were ignored";
}

} // namespace
} // namespace engine
