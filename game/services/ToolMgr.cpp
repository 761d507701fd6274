/*
 * Draws random values, smooths and interpolates numbers, runs timed routines and builds texts for
 * labels. The random methods draw from the current world's random source, so the order of the
 * calls affects which value each one gets. FlashGo and DelayCallBack only hand a routine to
 * CoDelegator; the work is done in static coroutines, which hold their arguments by value because
 * they outlive the call.
 */
#include "game/services/ToolMgr.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "engine/ui/Image.h"
#include "game/core/CoDelegator.h"
#include "game/services/LocalAssetMgr.h"

namespace game {
namespace {

// The single-precision e that the damping has always used; keeps the curve bit-for-bit.
constexpr float kE = 2.7182817f;
constexpr double kFlashHalfPeriod = 0.05;

// A delay as the caller wrote it: 0.1f becomes 0.1, not 0.100000001490116, which would make a
// wait end one frame late when the frame times add up to exactly the delay.
double SecondsOf(float delay)
{
    // The negated comparison also sends a delay that is not a number to 0.
    if (!(delay > 0.0f))
        return 0.0;
    // fmt writes the shortest decimal that reads back as the same float, and strtod takes that
    // text as a double.
    return std::strtod(fmt::format("{0}", delay).c_str(), nullptr);
}

std::string TwoDigits(int value, bool padded)
{
    return padded ? "0" + std::to_string(value) : std::to_string(value);
}

} // namespace

int ToolMgr::RandomRange(const std::vector<int>& list) const
{
    if (list.empty())
        return engine::FailWith(0, "getrandom list is null");
    if (list.size() == 1)
        return list[0];
    // Elements after the second are ignored.
    return RangeWithMax(list[0], list[1]);
}

int ToolMgr::SumList(const std::vector<int>& list) const
{
    // Summed in 64 bits and clamped once at the end: INT_MAX, 1, -1 gives INT_MAX, where clamping
    // at each step would give INT_MAX - 1.
    long long sum = 0;
    for (const int value : list)
        sum += value;
    if (sum > INT_MAX)
        return INT_MAX;
    return sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

float ToolMgr::Dampen(float current, float target, float dampening, float elapsed, float minStep)
{
    const float distance = std::fabs(target - current);
    // The share of the distance shrinks as the target nears; elapsed * minStep does not, and so
    // makes the value arrive. From 0 to 10 with elapsed 0.5, minStep 2 and a factor of 0.5, the
    // step is 1 + 5 = 6. A target that is not a number ends as step 0 and leaves `current` as it
    // is.
    float step = elapsed * minStep + distance * DampenFactor(dampening, elapsed);
    if (!(step > 0.0f))
        step = 0.0f;  // a step that is not toward the target stays put
    if (distance <= step)
        return target;
    return target > current ? current + step : current - step;
}

float ToolMgr::DampenFactor(float dampening, float elapsed)
{
    // The exponential makes the result independent of the frame rate: two frames of 0.1 s leave
    // the same part of the distance as one of 0.2 s, because the remaining parts multiply.
    return 1.0f - std::pow(kE, -dampening * elapsed);
}

int ToolMgr::Range(int min, int max)
{
    return Rng().Range(min, max);
}

int ToolMgr::RangeWithMax(int min, int max)
{
    if (max < INT_MAX)
        return Rng().Range(min, max + 1);
    // [min, INT_MAX]: the exclusive bound does not fit in an int.
    if (min == INT_MIN)
        return static_cast<int>(Rng().NextU32());
    // The window is shifted down by one and the draw back up: [min - 1, INT_MAX) plus 1 is [min,
    // INT_MAX]. min - 1 cannot overflow, as INT_MIN has returned above.
    return Rng().Range(min - 1, max) + 1;
}

bool ToolMgr::RangeTrueOrFalse()
{
    return Rng().Range(0.0f, 1.0f) >= 0.5f;
}

void ToolMgr::FlashGo(engine::GameObject& go, int flashNum) const
{
    // The Ref lets the routine notice, after each wait, that the object was destroyed in the
    // meantime; a plain reference would dangle.
    CoDelegator::Coroutine(COFlashGo(engine::Ref<engine::GameObject>(&go), flashNum));
}

engine::Routine ToolMgr::COFlashGo(engine::Ref<engine::GameObject> go, int flashNum)
{
    // The bound is inclusive: 0 still flashes once, and a negative flashNum does nothing.
    for (int curNum = 0; curNum <= flashNum; ++curNum) {
        if (!go)
            co_return;  // destroyed while flashing
        go->SetActive(false);
        co_await engine::WaitForSeconds{kFlashHalfPeriod};
        if (!go)
            co_return;
        go->SetActive(true);
        co_await engine::WaitForSeconds{kFlashHalfPeriod};
    }
}

void ToolMgr::DelayCallBack(std::function<void()> callBack, float delayTime) const
{
    CoDelegator::Coroutine(CoDelayCallBack(std::move(callBack), delayTime));
}

engine::Routine ToolMgr::CoDelayCallBack(std::function<void()> callBack, float delayTime)
{
    co_await engine::WaitForSeconds{SecondsOf(delayTime)};
    if (callBack) {
        // Takes the function out of the coroutine's parameter before calling it, so its captures
        // are released when this block ends and not when the routine's frame goes.
        const std::function<void()> once = std::exchange(callBack, nullptr);
        once();
    }
}

std::string ToolMgr::GetTimeDesc(float second, bool containZero) const
{
    // Only an exact 0 counts as no time: 0.5 is cut to 0 seconds below and reads "00:00".
    if (second == 0.0f && !containZero)
        return "--:--";
    // Counts of seconds only: below 0 (or not a number) reads 0, beyond an int reads the most.
    int s = 0;
    // INT_MAX as a float rounds up to 2147483648, so whatever is below it fits in an int and the
    // cast further down is defined.
    if (second >= static_cast<float>(INT_MAX))
        s = INT_MAX;
    else if (second > 0.0f)
        s = static_cast<int>(second);
    const int minutes = s / 60;
    const int seconds = s % 60;
    // s < 600 means fewer than ten minutes: 599 gives "09:59", 600 gives "10:00".
    return fmt::format("{0}:{1}", TwoDigits(minutes, s < 600), TwoDigits(seconds, seconds < 10));
}

std::string ToolMgr::GetLangDesc(engine::Language lang) const
{
    using engine::Language;
    switch (lang) {
    case Language::Chinese: return "中文";
    case Language::Dutch: return "Nederlands";
    case Language::French: return "Français";
    case Language::German: return "Deutsch";
    case Language::Greek: return "Ελληνικά";
    case Language::Italian: return "Italiano";
    case Language::Japanese: return "日本語";
    case Language::Korean: return "한국의";
    case Language::Portuguese: return "Português (BR)";
    case Language::Romanian: return "Română";
    case Language::Russian: return "Русский";
    case Language::SerboCroatian: return "Srpskohrvatski";
    case Language::Spanish: return "Español (ES)";
    case Language::Turkish: return "Türk";
    case Language::Ukrainian: return "Українська";
    default: return "English";
    }
}

void ToolMgr::SetSprite(engine::Image* image, const std::string& spriteName, const std::string& atlasName,
                        bool setNative)
{
    if (!image || !image->IsAlive())
        return;
    engine::SpritePtr sprite = LocalAssetMgr::Instance().Load_UISprite(atlasName, spriteName);
    if (!sprite)
        engine::Log::Error("setsprite is null{0}/{1}", atlasName, spriteName);
    // Set even when null, so that the image does not go on showing its previous sprite.
    image->SetSprite(std::move(sprite));
    if (setNative)
        image->SetNativeSize();
}

std::string ToolMgr::GetSystemLangDesc() const
{
    const auto* language = engine::World::Current().Services().Get<engine::SystemLanguage>();
    return GetLangDesc(language ? language->Get() : engine::Language::Unknown);
}

int ToolMgr::Lerp(int a, int b, float t)
{
    if (!(t > 0.0f))
        return a;  // also a t that is not a number
    if (t >= 1.0f)
        return b;
    // The span is taken in 64 bits, since b - a can overflow an int. The product is cut, not the
    // sum, so the result leans toward `a`: from 10 to 5 at 0.5, -2.5 becomes -2 and gives 8.
    const float product = static_cast<float>(static_cast<std::int64_t>(b) - a) * t;
    std::int64_t result = a + static_cast<std::int64_t>(product);
    // Float rounding of a huge span must not step past either end.
    const std::int64_t low = a < b ? a : b;
    const std::int64_t high = a < b ? b : a;
    result = result < low ? low : (result > high ? high : result);
    return static_cast<int>(result);
}

} // namespace game
