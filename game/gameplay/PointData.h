#pragma once

#include <string>

#include "engine/core/Vector3.h"

namespace game {

// One camera viewpoint: a world position, world Euler angles in degrees, and a label.
class PointData {
public:
    engine::Vector3 pos;
    engine::Vector3 euler;
    std::string desc;

    PointData() = default;
    PointData(engine::Vector3 position, engine::Vector3 angles, std::string label)
        : pos(position), euler(angles), desc(std::move(label))
    {
    }

    void SetPos(engine::Vector3 position) { pos = position; }
    void SetEuler(engine::Vector3 angles) { euler = angles; }
    void Reset() { *this = PointData(); }
};

} // namespace game
