#include "game/ui/AnimText.h"

#include <cstdlib>
#include <string>

#include "engine/core/World.h"
#include "game/services/ToolMgr.h"

namespace game {

void AnimText::SetTarget(int _targetValue)
{
    // In 64 bits: the distance between two far-apart ints does not fit in an int.
    const long long distance = std::llabs(static_cast<long long>(curValue) - _targetValue);
    // A count needs time to run in; without any it would never reach its target.
    if (distance > skipNumLimit && !skipAnim && animTime > 0.0f) {
        curAnimTime = 0.0f;
        targetValue = _targetValue;
        lastValue = curValue;
        return;
    }
    skipAnim = false;
    curAnimTime = animTime;
    targetValue = _targetValue;
    curValue = _targetValue;
    lastValue = _targetValue;
    Texthandle();
}

void AnimText::Texthandle()
{
    SetText(headStr + std::to_string(curValue));
}

void AnimText::Update()
{
    if (!(curAnimTime < animTime))
        return;
    curAnimTime += engine::World::Current().GetTime().DeltaTime();
    curValue = ToolMgr::Lerp(lastValue, targetValue, curAnimTime / animTime);
    if (curAnimTime >= animTime)
        curValue = targetValue;
    Texthandle();
}

void AnimText::OnDisable()
{
    engine::Text::OnDisable();
    skipAnim = true;
}

} // namespace game
