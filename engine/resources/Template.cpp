/*
 * Builds a tree of TemplateNode from parsed JSON, keeping whatever is usable. FromJson names the
 * root after the path and hands it to NodeReader, whose Read settles the node's name and then
 * passes each key to ReadKey, which picks the reader for it. ReadChildren calls Read again for
 * each child, so the tree is filled depth first. A bad value is reported with the node's place in
 * the tree and leaves the default in the node, so a faulty file still gives a template.
 */
#include "engine/resources/Template.h"

#include <climits>
#include <cmath>
#include <utility>

#include "engine/resources/TemplateJson.h"

namespace engine {
namespace {

using template_json::KindName;

// Reads one object of a template file, reporting what it cannot use and keeping the rest.
class NodeReader {
public:
    explicit NodeReader(const std::string& file) : m_file(file) {}

    void Read(const JsonValue& json, TemplateNode& node, const std::string& parentPath, std::size_t index)
    {
        // The place to report while the name is not yet known: the second child of "Road" is
        // "Road/#1", counted from 0. The root has no parent and uses the name FromJson gave it.
        const std::string fallbackWhere = parentPath.empty() ? node.name : parentPath + "/#" + std::to_string(index);
        if (!json.IsObject()) {
            Report(fallbackWhere, "expected an object, found " + KindName(json) + "; left empty");
            return;
        }
        // Read ahead of the other keys, since `where` below is built from it and the file may list
        // "children" or "components" before "name".
        if (const JsonValue* name = json.Find("name")) {
            if (name->IsString())
                node.name = name->AsString();
            else
                Report(fallbackWhere, "key 'name': expected text, found " + KindName(*name));
        }
        const std::string where = parentPath.empty() ? node.name : parentPath + "/" + node.name;
        for (const auto& [key, value] : json.AsObject())
            ReadKey(key, value, node, where);
    }

private:
    void ReadKey(const std::string& key, const JsonValue& value, TemplateNode& node, const std::string& where)
    {
        // Already handled in Read; without this it would be reported as an unknown key.
        if (key == "name")
            return;
        if (key == "tag")
            ReadText(value, node.tag, where, key);
        else if (key == "layer")
            ReadLayer(value, node.layer, where);
        else if (key == "active")
            ReadBool(value, node.active, where, key);
        else if (key == "transform")
            ReadTransform(value, node, where);
        else if (key == "components")
            ReadComponents(value, node, where);
        else if (key == "children")
            ReadChildren(value, node, where);
        else
            Report(where, "unknown key '" + key + "'; ignored");
    }

    void ReadText(const JsonValue& value, std::string& out, const std::string& where, const std::string& key)
    {
        if (value.IsString())
            out = value.AsString();
        else
            Report(where, "key '" + key + "': expected text, found " + KindName(value));
    }

    void ReadBool(const JsonValue& value, bool& out, const std::string& where, const std::string& key)
    {
        if (value.IsBool())
            out = value.AsBool();
        else
            Report(where, "key '" + key + "': expected a bool, found " + KindName(value));
    }

    void ReadLayer(const JsonValue& value, int& out, const std::string& where)
    {
        const double number = value.AsDouble(-1.0);
        // 2.0 is accepted as 2, while 2.5, -1 and anything above INT_MAX are reported and leave
        // the layer as it was. The range test comes before the cast, which would be undefined for
        // a value that int cannot hold.
        if (value.IsNumber() && number >= 0 && number <= INT_MAX && number == std::floor(number))
            out = static_cast<int>(number);
        else
            Report(where, "key 'layer': expected a whole number from 0, found " + KindName(value));
    }

    void ReadTransform(const JsonValue& value, TemplateNode& node, const std::string& where)
    {
        if (!value.IsObject()) {
            Report(where, "key 'transform': expected an object, found " + KindName(value));
            return;
        }
        for (const auto& [key, item] : value.AsObject()) {
            Vector3* target = key == "position" ? &node.position
                              : key == "euler"  ? &node.euler
                              : key == "scale"  ? &node.scale
                                                : nullptr;
            // A key that is absent or unusable leaves its vector untouched, so a transform may
            // give just "position" and keep the node's own euler and scale.
            if (!target) {
                Report(where, "unknown key 'transform." + key + "'; ignored");
                continue;
            }
            if (const auto v = template_json::ToVector3(item))
                *target = *v;
            else
                Report(where, "key 'transform." + key + "': expected [x, y, z], found " + KindName(item));
        }
    }

    void ReadComponents(const JsonValue& value, TemplateNode& node, const std::string& where)
    {
        if (!value.IsArray()) {
            Report(where, "key 'components': expected an array, found " + KindName(value));
            return;
        }
        for (const JsonValue& item : value.AsArray()) {
            const JsonValue* type = item.Find("type");
            if (!type || !type->IsString() || type->AsString().empty()) {
                Report(where, "a component without a \"type\" text; left out");
                continue;
            }
            // Starts with an empty object, so a component with no "fields", or with "fields" of
            // the wrong type, is still added and its reader sees every field as absent.
            TemplateComponent component{type->AsString(), JsonValue::MakeObject()};
            for (const auto& [key, field] : item.AsObject()) {
                if (key == "fields" && field.IsObject())
                    component.fields = field;
                else if (key == "fields")
                    Report(where, "component '" + component.type + "': key 'fields': expected an object, found " +
                                      KindName(field));
                else if (key != "type")
                    Report(where, "component '" + component.type + "': unknown key '" + key + "'; ignored");
            }
            node.components.push_back(std::move(component));
        }
    }

    void ReadChildren(const JsonValue& value, TemplateNode& node, const std::string& where)
    {
        if (!value.IsArray()) {
            Report(where, "key 'children': expected an array, found " + KindName(value));
            return;
        }
        const auto& items = value.AsArray();
        // Sized once before the recursion, because Read holds a reference to its element and
        // growing the vector could move it. A child that is no object keeps its slot as an empty
        // node, so the others keep their positions.
        node.children.resize(items.size());
        for (std::size_t i = 0; i < items.size(); ++i)
            Read(items[i], node.children[i], where, i);
    }

    void Report(const std::string& where, const std::string& message) const
    {
        template_json::ReportError(m_file, where, message);
    }

    // Only a reference: the string given to the constructor must outlive the reader.
    const std::string& m_file;
};

// "Prefab/Road" gives "Road"; a path without a slash is returned whole.
std::string LastSegment(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

Template::Template(TemplateNode root, std::string path, std::string file)
    : Asset(std::move(path), std::move(file)), m_root(std::move(root))
{
}

std::shared_ptr<Template> Template::FromJson(const JsonValue& json, std::string path, std::string file)
{
    TemplateNode root;
    // A default that a "name" text in the file overrides. With an empty path the node keeps the
    // name it was created with.
    if (!path.empty())
        root.name = LastSegment(path);
    // Must finish before the next statement, which moves `file` away while a reader would still
    // refer to it. The empty parent path marks this node as the root, so its index is not used.
    NodeReader(file).Read(json, root, {}, 0);
    return std::make_shared<Template>(std::move(root), std::move(path), std::move(file));
}

} // namespace engine
