#pragma once

#include <memory>
#include <string>

#include "engine/core/JsonValue.h"
#include "engine/resources/Asset.h"
#include "engine/resources/TemplateNode.h"

namespace engine {

// An object template: a tree of objects with their components, read from a JSON file under
// content/. Build scene objects from it with Instantiate (TemplateBuilder.h); the template itself
// is shared and never changes.
//
//   {"name": "Gate", "tag": "multiple", "layer": 0, "active": true,
//    "transform": {"position": [0, 2, 10], "euler": [0, 90, 0], "scale": [1, 1, 1]},
//    "components": [{"type": "BoxCollider", "fields": {"size": [4, 1, 0.2], "trigger": true}}],
//    "children": [{"name": "Frame"}]}
//
// Every key is optional; the root's name defaults to the last segment of its resource path.
class Template final : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::Template;

    Template(TemplateNode root, std::string path, std::string file);

    // Reads a template from its JSON tree. A key that is unknown or of the wrong type is an error
    // line naming `file` and the key; the rest of the template is read all the same.
    static std::shared_ptr<Template> FromJson(const JsonValue& json, std::string path, std::string file);

    const TemplateNode& Root() const { return m_root; }

private:
    TemplateNode m_root;
};

} // namespace engine
