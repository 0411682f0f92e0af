/*
 * Renders stored scores as HTML pages and as JSON. TablePage, UnrankedPage and TableErrorPage each
 * start from the shared kHead and close the body themselves. Every stored text goes through
 * HtmlEscape on the pages, and JsonText quotes strings for TableJson. Dates come from Date in UTC,
 * and run addresses come from RunLink on the pages and from RunPath in the JSON.
 */
#include "tools/tidewick-scores/TablePage.h"

#include <cstdio>
#include <ctime>

#include "tools/tidewick-scores/RunSummary.h"

namespace {

// The head ends inside an open body, after the heading; each page appends its content and then the
// closing body and html tags.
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
p.empty, p.error, p.more { text-align: center; color: #9fd8ea; }
td.verified { color: #7dffb0; text-align: center; }
td.status.rejected { color: #ff9f8a; }
a { color: #ffd35c; }
</style>
</head>
<body>
<h1>Tidewick world scores</h1>
)";

// Formats seconds since the epoch as a UTC calendar date, so 0 gives "1970-01-01". A time that
// gmtime_r cannot convert gives an empty string, which shows as an empty cell.
std::string Date(int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    if (gmtime_r(&t, &utc) == nullptr) return {};
    char text[32];
    if (std::strftime(text, sizeof text, "%Y-%m-%d", &utc) == 0) return {};
    return text;
}

// A run's link from the table page, beside it on the same path.
std::string RunLink(int64_t scoreId) { return "?prg=Tidewick&run=" + std::to_string(scoreId); }

// A JSON string of UTF-8 text: quotes, backslashes and control characters escaped.
std::string JsonText(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (b < 0x20 || b == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", b);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

// Both kinds of quote are replaced, so the result can sit inside single- or double-quoted
// attribute values; every other byte is copied unchanged.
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

// This is the absolute form used in the JSON. RunLink's relative form on the pages carries the
// same query and resolves against the page's own address.
std::string RunPath(int64_t scoreId) { return "/cgi/version.pl?prg=Tidewick&run=" + std::to_string(scoreId); }

std::string TablePage(const std::vector<TStoredScore>& best) {
    std::string page = kHead;
    if (best.empty()) {
        page += "<p class=\"empty\">No verified scores yet.</p>\n";
    } else {
        page += "<table>\n<tr><th>Rank</th><th>Name</th><th>Score</th><th>Verified</th><th>Played</th><th>Note</th>"
                "<th>Date</th><th>Run</th></tr>\n";
        // Rank is the position in `best`, which must already be in ranking order, so equal scores
        // still get different ranks.
        int rank = 0;
        for (const TStoredScore& s : best) {
            // The check mark appears on every row without looking at the status. The link is
            // escaped because the '&' in RunLink must become &amp; inside an attribute.
            page += "<tr><td class=\"rank\">" + std::to_string(++rank) + "</td><td class=\"name\">" +
                    HtmlEscape(s.Name) + "</td><td class=\"score\">" + std::to_string(s.Score) +
                    "</td><td class=\"verified\" title=\"its run replays to this score\">\u2713</td>"
                    "<td class=\"played\">" +
                    RunLengthText(s.RunTicks) + "</td><td class=\"note\">" + HtmlEscape(s.Note) +
                    "</td><td class=\"date\">" + HtmlEscape(Date(s.Time)) + "</td><td class=\"run\"><a href=\"" +
                    HtmlEscape(RunLink(s.Id)) + "\">run</a></td></tr>\n";
        }
        page += "</table>\n";
    }
    // The footer, with its link to the unranked list, follows both the table and the empty
    // message.
    page += "<p class=\"more\">Only scores whose run the server has replayed are ranked. A run is a script: "
            "<code>tidewick --input RUN --window</code> plays it back. "
            "<a href=\"?prg=Tidewick&amp;show&amp;type=0&amp;unranked\">Scores not ranked</a> (for moderators).</p>\n";
    page += "</body>\n</html>\n";
    return page;
}

std::string UnrankedPage(const std::vector<TStoredScore>& scores) {
    std::string page = kHead;
    page += "<p class=\"more\">Scores not ranked: without a run, waiting for a verifier, played "
            "below full speed, or rejected. "
            "<a href=\"?prg=Tidewick&amp;show&amp;type=0\">The ranked table</a>.</p>\n";
    if (scores.empty()) {
        page += "<p class=\"empty\">None.</p>\n";
    } else {
        page += "<table>\n<tr><th>Id</th><th>Name</th><th>Score</th><th>Status</th><th>Reason</th><th>Note</th>"
                "<th>Date</th><th>Run</th></tr>\n";
        for (const TStoredScore& s : scores) {
            // Scores without a stored run get an empty Run cell.
            const std::string run = s.HasRun ? "<a href=\"" + HtmlEscape(RunLink(s.Id)) + "\">run</a>" : "";
            // The status serves as both a CSS class and the cell text: "rejected" gives
            // class="status rejected", which the td.status.rejected rule colours.
            page += "<tr><td class=\"rank\">" + std::to_string(s.Id) + "</td><td class=\"name\">" + HtmlEscape(s.Name) +
                    "</td><td class=\"score\">" + std::to_string(s.Score) + "</td><td class=\"status " +
                    HtmlEscape(s.Status) + "\">" + HtmlEscape(s.Status) + "</td><td class=\"reason\">" +
                    HtmlEscape(s.Reason) + "</td><td class=\"note\">" + HtmlEscape(s.Note) +
                    "</td><td class=\"date\">" + HtmlEscape(Date(s.Time)) + "</td><td class=\"run\">" + run +
                    "</td></tr>\n";
        }
        page += "</table>\n";
    }
    page += "</body>\n</html>\n";
    return page;
}

std::string TableJson(const std::vector<TStoredScore>& scores, bool ranked) {
    std::string json = "[";
    int rank = 0;
    for (const TStoredScore& s : scores) {
        // A comma goes before every entry except the first, which is detected by the array holding
        // more than its opening bracket.
        if (json.size() > 1) json += ",";
        const bool verified = s.Status == kVerified;
        // rank counts up only when `ranked` and is null otherwise. For verified scores,
        // run_seconds is the tick count divided by 120 in integer arithmetic, so 250 ticks gives
        // 2; for all others it is null.
        json += "{\"rank\":" + (ranked ? std::to_string(++rank) : std::string("null")) +
                ",\"id\":" + std::to_string(s.Id) + ",\"name\":" + JsonText(s.Name) +
                ",\"score\":" + std::to_string(s.Score) + ",\"verified\":" + (verified ? "true" : "false") +
                ",\"status\":" + JsonText(s.Status) + ",\"reason\":" + JsonText(s.Reason) +
                ",\"run\":" + (s.HasRun ? JsonText(RunPath(s.Id)) : std::string("null")) +
                ",\"run_seconds\":" + (verified ? std::to_string(s.RunTicks / 120) : std::string("null")) +
                ",\"note\":" + JsonText(s.Note) + ",\"date\":" + JsonText(Date(s.Time)) + "}";
    }
    // A newline follows the array, so an empty list gives "[]" and a newline.
    return json + "]\n";
}

// Uses the same head, so the error page looks like the table's page.
std::string TableErrorPage() {
    return std::string(kHead) + "<p class=\"error\">The score table cannot be read right now. Please try again "
                                "later.</p>\n</body>\n</html>\n";
}
