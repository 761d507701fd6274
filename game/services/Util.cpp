#include "game/services/Util.h"

#include <cmath>

#include <fmt/format.h>

namespace game {

void Util::SetPosX(engine::Transform& trans, float x)
{
    engine::Vector3 p = trans.LocalPosition();
    p.x = x;
    trans.SetLocalPosition(p);
}

void Util::SetPosY(engine::Transform& trans, float y)
{
    engine::Vector3 p = trans.LocalPosition();
    p.y = y;
    trans.SetLocalPosition(p);
}

void Util::SetRotZ(engine::GameObject& go, float angle)
{
    engine::Transform& trans = go.GetTransform();
    engine::Vector3 euler = trans.LocalEulerAngles();
    euler.z = angle;
    trans.SetLocalEulerAngles(euler);
}

void Util::SetScale(engine::Transform& trans, float scale)
{
    trans.SetLocalScale({scale, scale, scale});
}

std::string Util::FloatText(float value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0.0f ? "Infinity" : "-Infinity";
    if (value == 0.0f)
        return "0";  // also for -0
    return fmt::format("{0:.7G}", value);
}

std::string Util::DateText(int year, int month, int day)
{
    return fmt::format("{0}-{1}-{2}", year, month, day);
}

} // namespace game
