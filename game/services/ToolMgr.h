#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FailWith.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/routine/Routine.h"
#include "game/core/Singleton.h"

namespace engine {
class Image;
}

namespace game {

// The game's toolbox: random choices on the world's seeded random source, smoothing, integer
// interpolation, flashing an object, delayed callbacks, time texts, language names and sprites.
class ToolMgr : public Singleton<ToolMgr> {
public:
    void Init() {}
    void Clear() {}

    // `list` as a range [list[0], list[1]] (both included): a random value in it; the only
    // element of a one-element list; 0 and an error line for an empty list.
    int RandomRange(const std::vector<int>& list) const;
    // Removes a random element from `list` and returns it; T{} and an error line when empty.
    template <class T>
    T RandomAndRemove(std::vector<T>& list) const;
    // A random element, each as likely as its weight. An empty list gives T{} and an error line;
    // one element is returned as it is; lists of different lengths give list[0] and an error
    // line; weights that are all 0 give T{}.
    template <class T>
    T RandomWithWeight(const std::vector<T>& list, const std::vector<int>& weightList) const;
    // The sum of the elements, held within the range of int.
    int SumList(const std::vector<int>& list) const;

    // Moves `current` toward `target` by elapsed × minStep plus a share of the distance that
    // grows with `dampening`; never past `target`.
    static float Dampen(float current, float target, float dampening, float elapsed, float minStep);
    // The share of the distance that Dampen covers: 1 − e^(−dampening × elapsed).
    static float DampenFactor(float dampening, float elapsed);
    // A random integer in [min, max); min when max ≤ min.
    static int Range(int min, int max);
    // A random integer in [min, max]; min when max < min.
    static int RangeWithMax(int min, int max);
    // True or false, as a coin falls.
    static bool RangeTrueOrFalse();

    // Hides and shows `go` flashNum + 1 times, 0.05 s each way in game time; it ends active.
    void FlashGo(engine::GameObject& go, int flashNum) const;
    static engine::Routine COFlashGo(engine::Ref<engine::GameObject> go, int flashNum);
    // Calls `callBack` once, `delayTime` seconds of game time from now (never inside this call).
    void DelayCallBack(std::function<void()> callBack, float delayTime) const;
    static engine::Routine CoDelayCallBack(std::function<void()> callBack, float delayTime);

    // "mm:ss" of a count of seconds (minutes go past 59: 3600 s is "60:00"); "--:--" for 0
    // unless `containZero`.
    std::string GetTimeDesc(float second, bool containZero) const;
    // The name a language calls itself by, for a language menu; "English" for the rest.
    std::string GetLangDesc(engine::Language lang) const;
    // GetLangDesc of the device's language (the world's SystemLanguage service).
    std::string GetSystemLangDesc() const;

    // Gives `image` the sprite `spriteName` of the atlas `atlasName` (LocalAssetMgr::Load_UISprite),
    // or no sprite and an error line when there is none; `setNative` then sizes the image to the
    // sprite. Nothing happens without a (living) image.
    static void SetSprite(engine::Image* image, const std::string& spriteName, const std::string& atlasName,
                          bool setNative);

    // a + (b − a) × t, cut toward zero; a for t ≤ 0, b for t ≥ 1.
    static int Lerp(int a, int b, float t);

private:
    friend class Singleton<ToolMgr>;
    ToolMgr() = default;

    static engine::Random& Rng() { return engine::World::Current().GetRandom(); }
};

template <class T>
T ToolMgr::RandomAndRemove(std::vector<T>& list) const
{
    if (list.empty())
        return engine::FailWith(T{}, "getrandom list is null");
    const auto index = static_cast<std::size_t>(Range(0, static_cast<int>(list.size())));
    T picked = std::move(list[index]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return picked;
}

template <class T>
T ToolMgr::RandomWithWeight(const std::vector<T>& list, const std::vector<int>& weightList) const
{
    if (list.empty())
        return engine::FailWith(T{}, "getrandom list is null");
    if (list.size() == 1)
        return list[0];
    if (list.size() != weightList.size())
        return engine::FailWith(list[0], "list and weight count is unique");
    const int draw = Range(0, SumList(weightList));
    long long runningSum = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        runningSum += weightList[i];
        if (draw < runningSum)
            return list[i];
    }
    // Only when no weight is above 0.
    return T{};
}

} // namespace game
