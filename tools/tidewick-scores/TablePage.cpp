#include "tools/tidewick-scores/TablePage.h"

#include <ctime>

namespace {

constexpr const char* kHead = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Tidewick world scores</title>
<style>
body { margin: 0; padding: 2em 1em; min-height: 100vh; box-sizing: border-box;
       background: linear-gradient(#0b4f6c, #06243a 60%, #031421); color: #e6f7ff;
       font-family: "DejaVu Sans", Verdana, sans-serif; }
h1 { text-align: center; color: #ffd35c; letter-spacing: 0.05em; text-shadow: 0 2px 4px #02101a; }
table { margin: 0 auto; border-collapse: collapse; min-width: 60%; background: rgba(3, 20, 33, 0.55); }
th { color: #ffd35c; border-bottom: 2px solid #2fa3c4; padding: 0.5em 1em; text-align: left; }
td { padding: 0.35em 1em; border-bottom: 1px solid #164a60; }
td.rank, td.score { text-align: right; font-variant-numeric: tabular-nums; }
tr:nth-child(even) td { background: rgba(47, 163, 196, 0.08); }
p.empty, p.error { text-align: center; color: #9fd8ea; }
</style>
</head>
<body>
<h1>Tidewick world scores</h1>
)";

std::string Date(int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    if (gmtime_r(&t, &utc) == nullptr) return {};
    char text[32];
    if (std::strftime(text, sizeof text, "%Y-%m-%d", &utc) == 0) return {};
    return text;
}

}  // namespace

std::string HtmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string TablePage(const std::vector<TStoredScore>& best) {
    std::string page = kHead;
    if (best.empty()) {
        page += "<p class=\"empty\">No scores yet.</p>\n";
    } else {
        page += "<table>\n<tr><th>Rank</th><th>Name</th><th>Score</th><th>Note</th><th>Date</th></tr>\n";
        int rank = 0;
        for (const TStoredScore& s : best) {
            page += "<tr><td class=\"rank\">" + std::to_string(++rank) + "</td><td class=\"name\">" +
                    HtmlEscape(s.Name) + "</td><td class=\"score\">" + std::to_string(s.Score) +
                    "</td><td class=\"note\">" + HtmlEscape(s.Note) + "</td><td class=\"date\">" +
                    HtmlEscape(Date(s.Time)) + "</td></tr>\n";
        }
        page += "</table>\n";
    }
    page += "</body>\n</html>\n";
    return page;
}

std::string TableErrorPage() {
    return std::string(kHead) + "<p class=\"error\">The score table cannot be read right now. Please try again "
                                "later.</p>\n</body>\n</html>\n";
}
