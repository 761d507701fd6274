#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/JsonValue.h"

namespace engine {
namespace {

// Deeper documents are refused: the tree is freed and written recursively, and no template of
// ours comes near this.
constexpr std::size_t kMaxDepth = 256;

// Builds a JsonValue straight from nlohmann's SAX events, keeping the members' order.
class JsonValueParser final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit JsonValueParser(std::string_view text) : m_text(text) {}

    bool null() override { return Add(JsonValue{}); }
    bool boolean(bool value) override { return Add(JsonValue(value)); }
    bool number_integer(number_integer_t value) override { return Add(JsonValue(static_cast<std::int64_t>(value))); }
    bool number_unsigned(number_unsigned_t value) override
    {
        // Beyond the signed range the value keeps its magnitude as a double.
        if (value > static_cast<number_unsigned_t>(INT64_MAX))
            return Add(JsonValue(static_cast<double>(value)));
        return Add(JsonValue(static_cast<std::int64_t>(value)));
    }
    bool number_float(number_float_t value, const string_t&) override { return Add(JsonValue(value)); }
    bool string(string_t& value) override { return Add(JsonValue(std::move(value))); }
    bool binary(binary_t&) override { return Fail("binary values are not JSON text"); }

    bool start_object(std::size_t) override { return Open(JsonValue::MakeObject()); }
    bool key(string_t& name) override
    {
        m_stack.back().key = std::move(name);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(JsonValue::MakeArray()); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override
    {
        m_error = Describe(position, error.what());
        return false;
    }

    Result<JsonValue> Finish(bool parsed)
    {
        if (!parsed || !m_error.empty())
            return Result<JsonValue>::Failure(m_error.empty() ? "the text is not valid JSON" : m_error);
        return Result<JsonValue>(std::move(m_root));
    }

private:
    struct Frame {
        JsonValue value;
        std::string key;
    };

    bool Add(JsonValue value)
    {
        if (m_stack.empty()) {
            m_root = std::move(value);
            return true;
        }
        Frame& top = m_stack.back();
        if (top.value.IsArray())
            top.value.Push(std::move(value));
        else
            top.value[top.key] = std::move(value);
        return true;
    }
    bool Open(JsonValue container)
    {
        if (m_stack.size() >= kMaxDepth)
            return Fail("the document is nested deeper than " + std::to_string(kMaxDepth) + " levels");
        m_stack.push_back({std::move(container), {}});
        return true;
    }
    bool Close()
    {
        JsonValue done = std::move(m_stack.back().value);
        m_stack.pop_back();
        return Add(std::move(done));
    }
    bool Fail(std::string reason)
    {
        m_error = std::move(reason);
        return false;
    }

    // nlohmann's own message names the line and the column of the last character it read ("[json.
    // exception.parse_error.101] parse error at line 3, column 8: syntax error ..."); without its
    // prefix it is the sentence we want. Other messages get the place from the characters read.
    std::string Describe(std::size_t position, std::string_view what) const
    {
        const std::size_t at = what.find("at line ");
        if (at != std::string_view::npos)
            return std::string(what.substr(at + 3));
        const std::size_t end = std::min(position > 0 ? position - 1 : 0, m_text.size());
        std::size_t line = 1;
        std::size_t lineStart = 0;
        for (std::size_t i = 0; i < end; ++i)
            if (m_text[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        const std::size_t bracket = what.find("] ");
        const std::string_view reason = bracket == std::string_view::npos ? what : what.substr(bracket + 2);
        return "line " + std::to_string(line) + ", column " + std::to_string(end - lineStart + 1) + ": " +
               std::string(reason);
    }

    std::string_view m_text;
    JsonValue m_root;
    std::vector<Frame> m_stack;
    std::string m_error;
};

} // namespace

Result<JsonValue> JsonValue::Parse(std::string_view text)
{
    JsonValueParser parser(text);
    const bool parsed = nlohmann::json::sax_parse(text.begin(), text.end(), &parser);
    return parser.Finish(parsed);
}

} // namespace engine
