// Feeds arbitrary text to the JSON reader and the template reader behind every built-in object:
// text is parsed or refused with a reason, a parsed tree writes back as JSON that parses to the
// same tree, and a template is built or refused without harm.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/JsonValue.h"
#include "engine/resources/Template.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto json = engine::JsonValue::Parse(text);
    if (!json) {
        fuzz::Check(!json.Error().empty());
        return 0;
    }
    const std::string dumped = json->Dump();
    const auto again = engine::JsonValue::Parse(dumped);
    fuzz::Check(again && again->Dump() == dumped);
    (void)engine::Template::FromJson(*json, "Prefab/Fuzz", "fuzz.json");
    return 0;
}
