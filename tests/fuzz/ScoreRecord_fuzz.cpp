// libFuzzer target: the score server's reading of outside text. An uploaded
// record, from the "inf=" text (decoded with the game's codec) and from
// decoded bytes: whatever is accepted keeps the rules (type 0, a showable name
// of 1 to 12 characters, a note of at most 12, a score from 0 to what the
// levels allow) and its texts escape into the table page. The same bytes as an X-Forwarded-For header (the client taken
// is the connection's or a well-formed address), as a client address (its
// limit key) and as a request target (its access-log form is printable and
// quote-free).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/tidewick-scores/ClientAddress.h"
#include "tools/tidewick-scores/HttpFront.h"
#include "tools/tidewick-scores/TablePage.h"
#include "tools/tidewick-scores/UploadRecord.h"

namespace {

void Check(const TRecordCheck& check) {
    if (!check.record) {
        if (check.error.empty()) std::abort();
        return;
    }
    const TUploadRecord& r = *check.record;
    if (r.Type != "0" || r.Name.empty() || r.Name.size() > kMaxNameLength || r.Note.size() > kMaxNoteLength)
        std::abort();
    if (r.Name.find_first_not_of(' ') == std::string::npos) std::abort();
    if (r.Score < 0 || r.Score > kMaxUploadScore) std::abort();
    const std::string escaped = HtmlEscape(r.Name + r.Note + r.Key + r.Token);
    if (escaped.find_first_of("<>\"'") != std::string::npos) std::abort();
}

void CheckRequestTexts(std::string_view input) {
    const std::string proxy = "10.0.0.1";
    const std::string client = ForwardedClient(proxy, input, proxy);
    if (client != proxy && (client.empty() || CanonicalAddress(client) != client)) std::abort();
    const std::string key = LimitKey(input);
    if (input.find(':') == std::string_view::npos && key != input) std::abort();
    for (const char c : LoggedTarget(input))
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f || c == '"') std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Check(ParseEncodedUpload(input));
    Check(ParseUploadRecord(input));
    CheckRequestTexts(input);
    return 0;
}
