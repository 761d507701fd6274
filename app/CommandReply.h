#pragma once

#include <string>

#include "engine/core/JsonValue.h"

namespace app {

// The answer of one script command.
struct CommandReply {
    enum class Kind {
        Ok,         // done; the script goes on
        Failed,     // could not be done; the script goes on and the program exits 1 at its end
        Malformed,  // unknown or badly written; the script stops and the program exits 2
    };

    Kind kind = Kind::Ok;
    std::string error;
    engine::JsonValue fields = engine::JsonValue::MakeObject();  // extra keys of the reply

    static CommandReply Ok(engine::JsonValue extra = engine::JsonValue::MakeObject())
    {
        return {Kind::Ok, {}, std::move(extra)};
    }
    static CommandReply Failed(std::string why) { return {Kind::Failed, std::move(why), engine::JsonValue::MakeObject()}; }
    static CommandReply Malformed(std::string why)
    {
        return {Kind::Malformed, std::move(why), engine::JsonValue::MakeObject()};
    }
};

} // namespace app
