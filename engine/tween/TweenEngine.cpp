#include "engine/tween/TweenEngine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Frame times are floats: 6 frames of 0.05 s sum to a hair under 0.3f. A tween is due when it
// is this close to its time, so it takes the number of frames its duration says.
constexpr double kTimeSlack = 1e-6;

} // namespace

TweenEngine& TweenEngine::Current()
{
    return Install(World::Current());
}

TweenEngine& TweenEngine::Install(World& world)
{
    if (TweenEngine* existing = world.Services().Get<TweenEngine>())
        return *existing;
    TweenEngine& engine = world.Services().Provide<TweenEngine>(std::make_unique<TweenEngine>());
    // The hook looks the service up each frame instead of keeping a pointer, so it can never
    // reach an engine that was replaced or destroyed with the world's services.
    world.AddStageHook(FrameStage::Tweens, [&world] {
        if (TweenEngine* current = world.Services().Get<TweenEngine>()) {
            const Time& time = world.GetTime();
            current->Advance(time.DeltaTime(), time.UnscaledDeltaTime());
        }
    });
    return engine;
}

std::shared_ptr<TweenState> TweenEngine::Add(TweenState state)
{
    auto tween = std::make_shared<TweenState>(std::move(state));
    // The start value is the one the target has now: a window that sets its alpha to 0 and
    // then fades in starts from 0 even if an older fade writes to it before this one runs.
    if (tween->begin && !tween->apply)
        tween->apply = tween->begin();
    (m_advancing ? m_incoming : m_tweens).push_back(tween);
    return tween;
}

void TweenEngine::Advance(float deltaTime, float unscaledDeltaTime)
{
    m_advancing = true;
    // The list does not grow during the pass: new tweens wait in m_incoming.
    for (std::size_t i = 0; i < m_tweens.size(); ++i) {
        const std::shared_ptr<TweenState> tween = m_tweens[i];
        try {
            if (!Step(*tween, deltaTime, unscaledDeltaTime))
                tween->finished = true;
        } catch (const std::exception& e) {
            tween->finished = true;
            Log::Error("A tween failed and was stopped: {0}", e.what());
        } catch (...) {
            tween->finished = true;
            Log::Error("A tween failed with an unknown exception and was stopped");
        }
    }
    m_advancing = false;
    std::erase_if(m_tweens, [](const auto& tween) { return tween->finished; });
    MergeIncoming();
}

bool TweenEngine::Step(TweenState& tween, float deltaTime, float unscaledDeltaTime)
{
    if (tween.finished)
        return false;
    if (tween.targetLiveness && !tween.targetLiveness->alive)
        return false;  // the target is gone: end without a word and without the callback
    tween.elapsed += tween.unscaled ? unscaledDeltaTime : deltaTime;
    if (tween.elapsed + kTimeSlack < tween.delay)
        return true;
    if (!tween.apply) {
        if (!tween.begin)
            return false;
        tween.apply = tween.begin();
    }
    const double running = std::max(0.0, tween.elapsed - tween.delay);
    const bool done = running + kTimeSlack >= tween.duration;
    const float progress = done ? 1.0f : static_cast<float>(running / tween.duration);
    tween.apply(Evaluate(tween.ease, progress));
    if (!done)
        return true;
    // Finished before the callback runs, so the callback sees its own tween as done.
    tween.finished = true;
    if (tween.onComplete) {
        const auto onComplete = std::move(tween.onComplete);
        onComplete();
    }
    return false;
}

void TweenEngine::MergeIncoming()
{
    for (auto& tween : m_incoming)
        if (!tween->finished)
            m_tweens.push_back(std::move(tween));
    m_incoming.clear();
}

int TweenEngine::KillTweensOf(const void* target)
{
    if (!target)
        return 0;
    int killed = 0;
    for (auto* list : {&m_tweens, &m_incoming})
        for (const auto& tween : *list)
            if (!tween->finished && tween->target == target) {
                tween->finished = true;
                ++killed;
            }
    if (!m_advancing)
        std::erase_if(m_tweens, [](const auto& tween) { return tween->finished; });
    return killed;
}

void TweenEngine::KillAll()
{
    for (auto* list : {&m_tweens, &m_incoming})
        for (const auto& tween : *list)
            tween->finished = true;
    if (!m_advancing)
        m_tweens.clear();
}

std::size_t TweenEngine::ActiveCount() const
{
    const auto live = [](const auto& tween) {
        return !tween->finished && (!tween->targetLiveness || tween->targetLiveness->alive);
    };
    return static_cast<std::size_t>(std::count_if(m_tweens.begin(), m_tweens.end(), live) +
                                    std::count_if(m_incoming.begin(), m_incoming.end(), live));
}

} // namespace engine
