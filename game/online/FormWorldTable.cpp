// The world table of the high-score screen: fetched off the window thread as
// JSON from the score server, and kept on disk for when the server cannot be
// reached.
#include <chrono>
#include <cstdio>

#include "game/online/BackgroundGet.h"
#include "game/online/ScoreRecord.h"
#include "game/online/ServerSettings.h"
#include "game/Unit_pr.h"
#include "platform/DurableFile.h"
#include "platform/GameFiles.h"
#include "platform/GameLocation.h"

namespace {

// Seconds since the Unix epoch by the system clock, stamped on a freshly fetched table.
int64_t SecondsNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::optional<TWorldTable> KeptWorldTable() {
    std::string text;
    // No kept file, or one that cannot be read, gives no table; the file's contents are judged by
    // ParseWorldTableFile.
    if (!platform::ReadWholeFile(platform::SettingsFile(kWorldTableFileName).string(), text)) return std::nullopt;
    return ParseWorldTableFile(text);
}

void KeepWorldTable(const TWorldTable& table, const std::string& json) {
    std::string error;
    // The settings folder is made first so the save has somewhere to go; whichever step fails
    // leaves its reason in error, and the failure is only logged.
    if (platform::MakeSettingsFolder(error) && platform::SaveFileDurably(platform::SettingsFile(kWorldTableFileName),
                                                                         FormatWorldTableFile(table, json), error))
        return;
    std::fprintf(stderr, "tidewick: the world table could not be kept: %s\n", error.c_str());
}

}  // namespace

// TableAddress already opens the query with "?", so the format is joined with "&".
std::string WorldTableAddress(const std::string& server) { return TableAddress(server) + "&format=json"; }

void TForm1::OpenWorldTable() {
    WorldTable.Shown = true;
    // A table already in memory wins over the file, so reopening the screen never swaps a fresher
    // table for the kept one.
    if (!WorldTable.Table) WorldTable.Table = KeptWorldTable();
    const std::optional<TServerSettings> settings = FindServerSettings();
    if (!settings) {
        // Any kept table stays in WorldTable.Table; only the status tells the screen that no
        // server is named.
        WorldTable.Status = TWorldTableStatus::NotSetUp;
        return;
    }
    // A fetch still running is reused, so opening the screen twice in a row starts one request,
    // not two.
    if (!WorldTable.Fetch)
        WorldTable.Fetch = TBackgroundGet::Start(WorldTableAddress(settings->Address), GetWithGameTimeouts);
    WorldTable.Status = TWorldTableStatus::Fetching;
}

void TForm1::CollectWorldTable() {
    if (!WorldTable.Fetch) return;
    const std::optional<platform::HttpReply> reply = WorldTable.Fetch->TakeReply();
    // Polled from the window: while the request runs there is nothing to take and the state is
    // left alone.
    if (!reply) return;
    // Dropping the finished task lets the next OpenWorldTable start a new request.
    WorldTable.Fetch.reset();
    std::optional<std::vector<TWorldEntry>> entries;
    // A failed request and a body that does not parse as a table are handled alike.
    if (reply->ok) entries = ParseWorldTableJson(reply->body);
    if (!entries) {
        // The table kept from before stays up, marked as such.
        WorldTable.Status = TWorldTableStatus::Unreachable;
        return;
    }
    WorldTable.Table = TWorldTable{std::move(*entries), SecondsNow()};
    WorldTable.Status = TWorldTableStatus::Fresh;
    // The raw reply body is saved with the parsed table after the status is set, so a failed save
    // changes nothing on screen.
    KeepWorldTable(*WorldTable.Table, reply->body);
}
