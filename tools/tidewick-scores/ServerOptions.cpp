#include "tools/tidewick-scores/ServerOptions.h"

#include <charconv>

namespace {

std::optional<int> Number(const std::string& text, int low, int high) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
    return value;
}

} // namespace

std::optional<TServerOptions> ParseServerOptions(const std::vector<std::string>& args, std::string& error) {
    TServerOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (i + 1 >= args.size()) {
            error = name.rfind("--", 0) == 0 ? name + " needs a value" : "unknown argument " + name;
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (name == "--bind") {
            o.Bind = value;
        } else if (name == "--port") {
            const auto port = Number(value, 0, 65535);
            if (!port) return error = "--port takes 0 to 65535", std::nullopt;
            o.Port = *port;
        } else if (name == "--db") {
            if (value.empty()) return error = "--db takes a file name", std::nullopt;
            o.Database = value;
        } else if (name == "--key") {
            if (value.size() != 1 || value[0] <= ' ' || value[0] >= 127 || value[0] == '|')
                return error = "--key takes one printable character other than |", std::nullopt;
            o.Key = value[0];
        } else if (name == "--uploads-per-minute") {
            const auto limit = Number(value, 0, 1'000'000);
            if (!limit) return error = "--uploads-per-minute takes 0 to 1000000", std::nullopt;
            o.UploadsPerMinute = *limit;
        } else {
            error = "unknown option " + name;
            return std::nullopt;
        }
    }
    return o;
}
