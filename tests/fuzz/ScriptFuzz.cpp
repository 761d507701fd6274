// Feeds arbitrary scripts to the automation driver's line reader, with handlers that read numbers
// as the real ones do and echo their arguments: every reply is one line of valid JSON with "cmd"
// and "ok", whatever bytes the script holds, and the exit status is 0, 1 or 2.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/ScriptDriver.h"
#include "engine/core/JsonValue.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

app::CommandReply Echo(const app::ScriptDriver::Args& args)
{
    engine::JsonValue fields = engine::JsonValue::MakeObject();
    engine::JsonValue list = engine::JsonValue::MakeArray();
    for (const std::string& arg : args)
        list.Push(engine::JsonValue(arg));
    fields["args"] = std::move(list);
    return app::CommandReply::Ok(std::move(fields));
}

void RegisterHandlers(app::ScriptDriver& driver)
{
    driver.Register("echo", Echo);
    driver.Register("fail", [](const app::ScriptDriver::Args& args) {
        return app::CommandReply::Failed(args.empty() ? std::string("no reason") : args[0]);
    });
    driver.Register("int", [](const app::ScriptDriver::Args& args) {
        if (args.size() != 1 || !app::ScriptDriver::ParseInteger(args[0]))
            return app::CommandReply::Malformed("usage: int N, not " + (args.empty() ? std::string() : args[0]));
        return app::CommandReply::Ok();
    });
    driver.Register("number", [](const app::ScriptDriver::Args& args) {
        if (args.size() != 1 || !app::ScriptDriver::ParseNumber(args[0]))
            return app::CommandReply::Malformed("usage: number S");
        return app::CommandReply::Ok();
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    app::ScriptDriver driver(out);
    RegisterHandlers(driver);
    const int status = driver.Run(in).RunToEnd();
    fuzz::Check(status >= 0 && status <= 2);

    std::istringstream replies(out.str());
    for (std::string line; std::getline(replies, line);) {
        const auto reply = engine::JsonValue::Parse(line);
        fuzz::Check(reply && reply->IsObject());
        fuzz::Check(reply->Find("cmd") != nullptr && reply->Find("ok") != nullptr);
    }
    return 0;
}
