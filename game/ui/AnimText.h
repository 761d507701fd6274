#pragma once

#include <string>

#include "engine/ui/Text.h"

namespace game {

// A text label that counts an integer to a new value over a short time, one value a frame, and
// lands exactly on it. Small changes, and the first value after the label was hidden, show at once.
class AnimText : public engine::Cloneable<AnimText, engine::Text> {
public:
    std::string headStr;
    float animTime = 0.5f;
    float curAnimTime = 0.0f;
    int targetValue = 0;
    int curValue = 0;
    int lastValue = 0;
    bool skipAnim = true;
    int skipNumLimit = 3;

    // Shows `_targetValue` at once, or starts counting to it when it is more than skipNumLimit away.
    void SetTarget(int _targetValue);
    void SetHeadStr(std::string _headStr) { headStr = std::move(_headStr); }
    void SetAnimTime(float _animTime) { animTime = _animTime; }
    // Writes headStr followed by curValue into the label.
    void Texthandle();
    // True while a count runs.
    bool Counting() const { return curAnimTime < animTime; }

protected:
    void Update() override;
    void OnDisable() override;
};

} // namespace game
