// Watching a run from the high-score screen: a local entry's run from Runs/,
// a world entry's downloaded off the window thread and checked like any file
// from outside; either is played by the game's program in a window of its
// own (TRunWatcher), which leaves this session as it was.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>

#include "game/lang/Words.h"
#include "game/online/BackgroundGet.h"
#include "game/online/ServerSettings.h"
#include "game/runs/RunFolder.h"
#include "game/runs/RunKeeper.h"
#include "game/runs/RunWatch.h"
#include "game/runs/RunWatcher.h"
#include "game/shell/ErrorBoxes.h"
#include "game/Unit_pr.h"
#include "platform/Cp1251.h"
#include "platform/GameFiles.h"

namespace {

// A link the table gives for a run: a path on the score server, nothing else.
bool IsServerPath(const std::string& link) {
    // The link must start with exactly one slash: "/runs/7" passes, while "//host/x" and "runs/7"
    // fail. Any space, control byte, DEL or backslash also fails it. The link is later appended to
    // the server's address.
    if (link.size() < 2 || link[0] != '/' || link[1] == '/') return false;
    for (unsigned char c : link)
        if (c <= ' ' || c == 0x7F || c == '\\') return false;
    return true;
}

// A downloaded run in a file of its own, for the watching program to read.
std::filesystem::path SaveDownloadedRun(const std::string& text, std::string& error) {
    std::error_code ec;
    // mkstemps replaces the six X's and keeps the four-byte ".run" suffix, hence the 4. When no
    // temporary folder is known, /tmp is used.
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "tidewick-watch-XXXXXX.run").string();
    if (ec) pattern = "/tmp/tidewick-watch-XXXXXX.run";
    const int fd = mkstemps(pattern.data(), 4);
    if (fd < 0) {
        error = "cannot make a file for the run";
        return {};
    }
    // A short write counts as a failure, and the half-written file is removed before returning an
    // empty path.
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (::close(fd) != 0 || !written) {
        error = "cannot write the run's file";
        std::filesystem::remove(pattern, ec);
        return {};
    }
    return pattern;
}

const char* FaultWords(TWatchFault fault) {
    switch (fault) {
    case TWatchFault::TooLarge: return N_("This run is too large to be watched.");
    case TWatchFault::OtherVersion: return N_("This run was played with another version of the game.");
    default: return N_("This run is damaged and cannot be watched.");
    }
}

}  // namespace

void TForm1::NoteWatchFailure(const std::string& words, const std::string& detail) {
    ShowErrorBox(InUtf8(GameFailureBox(detail.empty() ? words : words + "\n" + detail)));
}

// A watch is under way while a download is pending or the watcher's program still runs; both entry
// points refuse to start a second one.
bool TForm1::WatchingRun() { return RunDownload != nullptr || (RunWatcher != nullptr && RunWatcher->Running()); }

// The text is checked before anything touches the disk, so a faulty run never reaches a file or
// the watcher. A local run is passed by its own path. A downloaded run is copied to a temporary
// file, which is removed here only if the watcher fails to start.
void TForm1::WatchRunText(const std::string& text, const std::filesystem::path& file, bool downloaded) {
    const TWatchableRun run = ReadWatchableRun(text);
    if (run.Fault != TWatchFault::None) return NoteWatchFailure(Tr(FaultWords(run.Fault)), run.Detail);
    std::string error;
    std::filesystem::path path = file;
    if (downloaded) path = SaveDownloadedRun(text, error);
    if (!path.empty()) {
        // One watcher is made on first use and reused for every later run.
        if (!RunWatcher) RunWatcher = std::make_unique<TRunWatcher>();
        if (RunWatcher->Start(WatchProgram.empty() ? OwnProgram() : WatchProgram, path, downloaded,
                              ZorvaScreen1.FullScreen, error))
            return;
        if (downloaded) std::filesystem::remove(path);
    }
    // Reached when the temporary file could not be made (error from SaveDownloadedRun) or the
    // watcher would not start (error from Start).
    NoteWatchFailure(Tr("The run could not be played."), error);
}

void TForm1::WatchLocalEntry(size_t index) {
    if (index >= Config.HiScores.size() || WatchingRun()) return;
    const THiScoreEntry& entry = Config.HiScores[index];
    char* end = nullptr;
    // Only a score text that is all number finds a run: "120" looks for 120, while "" or "120x"
    // gives no file and the "no run is kept" box.
    const long score = std::strtol(entry.ScoreText.c_str(), &end, 10);
    const std::optional<std::filesystem::path> file =
        entry.ScoreText.empty() || *end != '\0'
            ? std::nullopt
            : FindRunOf(TRunKeeper::Folder(), platform::Cp1251ToUtf8(entry.Name), score);
    std::string text;
    if (!file) return NoteWatchFailure(Tr("No run is kept for this score."), {});
    std::error_code ec;
    // The size is checked before reading, so an oversized file is never loaded. If the size cannot
    // be read, the read is tried anyway.
    if (const auto size = std::filesystem::file_size(*file, ec); !ec && size > kMaxWatchedRunBytes)
        return NoteWatchFailure(Tr(FaultWords(TWatchFault::TooLarge)), file->string());
    if (!platform::ReadWholeFile(file->string(), text))
        return NoteWatchFailure(Tr("This run is damaged and cannot be watched."), file->string() + ": cannot be read");
    WatchRunText(text, *file, false);
}

void TForm1::WatchWorldEntry(size_t index) {
    // Out-of-range indexes and clicks during a watch do nothing; a missing server.ini or an unsafe
    // link shows a box instead.
    if (!WorldTable.Table || index >= WorldTable.Table->Entries.size() || WatchingRun()) return;
    const std::string& link = WorldTable.Table->Entries[index].Run;
    const std::optional<TServerSettings> settings = FindServerSettings();
    if (!settings || !IsServerPath(link))
        return NoteWatchFailure(Tr("The run could not be downloaded."),
                                link.empty() ? "" : "not a server path: " + link);
    // The download runs in the background; TickWatching collects its reply through
    // CollectRunDownload on a later tick.
    RunDownload = TBackgroundGet::Start(settings->Address + link, GetWithGameTimeouts);
}

void TForm1::TickWatching() {
    CollectRunDownload();
    // The game's music makes way for the watched run's while it plays.
    const bool playing = RunWatcher != nullptr && RunWatcher->Running();
    // Gains change only when playing flips, so the music is hushed once when a watch starts and
    // set back to the player's volume once when it ends.
    if (playing == MusicHushedForWatching) return;
    MusicHushedForWatching = playing;
    for (int i = 0; i < Sound3D.ModList.Count(); ++i)
        Sound3D.ModList.Items(i).SetGainPercent(playing ? 0 : Comfort.MusicVolume);
}

void TForm1::CollectRunDownload() {
    if (!RunDownload) return;
    const std::optional<platform::HttpReply> reply = RunDownload->TakeReply();
    if (!reply) return;
    // RunDownload is cleared before any box is shown, so WatchingRun no longer counts this
    // download.
    RunDownload.reset();
    if (reply->tooLarge)
        return NoteWatchFailure(Tr(FaultWords(TWatchFault::TooLarge)),
                                "larger than " + std::to_string(kMaxWatchedRunBytes >> 10) + " KB");
    if (!reply->ok) return NoteWatchFailure(Tr("The run could not be downloaded."), reply->error);
    WatchRunText(reply->body, {}, true);
}
