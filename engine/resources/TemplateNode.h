#pragma once

#include <string>
#include <vector>

#include "engine/core/JsonValue.h"
#include "engine/core/Vector3.h"

namespace engine {

// One component of a template object: its registered name and its fields as written.
struct TemplateComponent {
    std::string type;
    JsonValue fields = JsonValue::MakeObject();
};

// One object of a template, as read from its file; children in order.
struct TemplateNode {
    std::string name = "GameObject";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position;
    Vector3 euler;  // degrees, applied Z, X, Y
    Vector3 scale = Vector3::One();
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;
};

} // namespace engine
