#include "app/StateReport.h"

#include <cmath>

#include "engine/core/World.h"

namespace app {
namespace {

// Clock values are sums of 1/60 s steps: four decimals keep them readable and exact enough.
double Rounded(double value)
{
    return std::round(value * 10000.0) / 10000.0;
}

} // namespace

engine::JsonValue BuildStateReport(engine::World& world)
{
    using engine::JsonValue;
    const engine::Time& time = world.GetTime();
    JsonValue state = JsonValue::MakeObject();
    state["frame"] = time.FrameCount();
    state["gameTime"] = Rounded(time.GameTime());
    state["unscaledTime"] = Rounded(time.UnscaledTime());
    state["timeScale"] = Rounded(time.TimeScale());
    // The game's own keys; each subsystem fills its keys as it comes into being.
    state["gameState"] = nullptr;
    state["preState"] = nullptr;
    state["windows"] = JsonValue::MakeArray();
    state["windowGroups"] = JsonValue::MakeObject();
    JsonValue player = JsonValue::MakeObject();
    player["exists"] = false;
    state["player"] = player;
    for (const char* key : {"road", "camera", "score", "gold", "grade", "exp", "maxExp", "level", "battle",
                            "settings", "tasks", "shop", "sign"})
        state[key] = nullptr;
    return state;
}

} // namespace app
