#pragma once

#include <cstdint>

namespace engine {

// Frame time, game time (scaled), unscaled time and the time scale of the running world.
class Time {
public:
    static constexpr double kFixedDeltaTime = 0.02;
    // A longer frame (a stall, a debugger stop) is counted as this long.
    static constexpr double kMaxDeltaTime = 0.25;

    // Seconds of game time this frame took (scaled).
    float DeltaTime() const { return static_cast<float>(m_deltaTime); }
    double DeltaTimeExact() const { return m_deltaTime; }
    float UnscaledDeltaTime() const { return static_cast<float>(m_unscaledDeltaTime); }
    double UnscaledDeltaTimeExact() const { return m_unscaledDeltaTime; }
    // Game time since start (scaled).
    double GameTime() const { return m_gameTime; }
    double UnscaledTime() const { return m_unscaledTime; }
    float TimeScale() const { return m_timeScale; }
    void SetTimeScale(float scale) { m_timeScale = scale < 0.0f ? 0.0f : scale; }
    // The number of the current frame, 1 for the first.
    std::uint64_t FrameCount() const { return m_frameCount; }
    float FixedDeltaTime() const { return static_cast<float>(kFixedDeltaTime); }

    // Starts a frame that lasted `unscaledDelta` seconds of real (or fixed) time.
    void BeginFrame(double unscaledDelta)
    {
        if (unscaledDelta < 0.0)
            unscaledDelta = 0.0;
        if (unscaledDelta > kMaxDeltaTime)
            unscaledDelta = kMaxDeltaTime;
        ++m_frameCount;
        m_unscaledDeltaTime = unscaledDelta;
        m_deltaTime = unscaledDelta * m_timeScale;
        m_unscaledTime += m_unscaledDeltaTime;
        m_gameTime += m_deltaTime;
    }

private:
    double m_deltaTime = 0.0;
    double m_unscaledDeltaTime = 0.0;
    double m_gameTime = 0.0;
    double m_unscaledTime = 0.0;
    float m_timeScale = 1.0f;
    std::uint64_t m_frameCount = 0;
};

} // namespace engine
