/*
 * Builds a one-line JSON report of where the game stands, taken from TForm1 and its world field by
 * field in a fixed order, and writes it to a file. Small helpers render the diver, the playing
 * music, the settings path, the recorded message boxes and the slow score places. GameStateName
 * maps state numbers through a table. Commas go only after the first item, and the object ends in
 * a newline.
 */
#include "game/script/RunReport.h"

#include <filesystem>
#include <fstream>

#include "game/script/JsonText.h"
#include "game/Unit_pr.h"
#include "game/world/Diver.h"
#include "platform/Cp1251.h"
#include "platform/GameLocation.h"
#include "platform/MessageBox.h"

namespace {

struct StateName {
    int state;
    const char* name;
};

// GameStateName searches this table linearly, and a state missing from it is reported with an
// empty name.
constexpr StateName kStateNames[] = {
    {gsExitGameMenu, "gsExitGameMenu"},
    {gsLogo, "gsLogo"},
    {gsMainMenu, "gsMainMenu"},
    {gsHelp, "gsHelp"},
    {gsOptions, "gsOptions"},
    {gsHiScores, "gsHiScores"},
    {gsClearHiScores, "gsClearHiScores"},
    {gsQuitConfirm, "gsQuitConfirm"},
    {gsPlaying, "gsPlaying"},
    {gsGameOver, "gsGameOver"},
    {gsLevelIntro, "gsLevelIntro"},
    {gsLevelComplete, "gsLevelComplete"},
    {gsPause, "gsPause"},
    {gsEnterName, "gsEnterName"},
    {gsChangePlayer, "gsChangePlayer"},
    {gsAddPlayer, "gsAddPlayer"},
    {gsDeletePlayer, "gsDeletePlayer"},
    {gsLevelSelect, "gsLevelSelect"},
    {gsGameFinished, "gsGameFinished"},
    {gsExitScreen, "gsExitScreen"},
    {gsControls, "gsControls"},
    {gsComfort, "gsComfort"},
};

std::string Field(const char* name, const std::string& value) { return std::string("\"") + name + "\":" + value; }
std::string Int(long long value) { return std::to_string(value); }
std::string Bool(bool value) { return value ? "true" : "false"; }

// A missing player becomes JSON null, so the report is still well formed when no diver exists.
std::string DiverJson(const TPlayer* diver) {
    if (diver == nullptr) return "null";
    return "{" + Field("x", JsonNumber(diver->X)) + "," + Field("y", JsonNumber(diver->Y)) + "," +
           Field("pose", Int(diver->Pose)) + "," + Field("mirror", Bool(diver->MirrorX)) + "}";
}

// The module that is playing now, or null.
std::string MusicJson(const TForm1& form) {
    // The three modules are checked in this order, and the first one loaded and not paused is
    // reported, so if two are playing the earlier name wins.
    for (const char* name : {"menumusic", "gamemusic", "losemusic"}) {
        const TModListItem* music = form.Sound3D.ModList.Find(name);
        if (music != nullptr && music->Loaded() && !music->Paused()) return JsonString(name);
    }
    return "null";
}

std::string ConfigPathJson() {
    std::error_code ec;
    const std::filesystem::path file = platform::SettingsFile(kConfigFileName);
    // If the absolute path cannot be made, the settings path is reported as given.
    const std::filesystem::path path = std::filesystem::absolute(file, ec);
    return JsonString(ec ? file.string() : path.string());
}

std::string MessageBoxesJson() {
    std::string list = "[";
    for (const platform::RecordedMessageBox& box : platform::RecordedMessageBoxes()) {
        // A comma goes before every entry but the first, which is known because the list then
        // holds more than its opening bracket.
        if (list.size() > 1) list += ",";
        list += JsonString(box.TextUtf8());
    }
    return list + "]";
}

}  // namespace

const char* GameStateName(int state) {
    for (const StateName& s : kStateNames) {
        if (s.state == state) return s.name;
    }
    return "";
}

// The places of the score table won below full speed, from 1.
std::string SlowPlacesJson(const TForm1& form) {
    std::string json = "[";
    for (size_t i = 0; i < form.Comfort.TableSpeeds.size(); ++i)
        if (form.Comfort.TableSpeeds[i] < 100) json += (json.size() > 1 ? "," : "") + std::to_string(i + 1);
    return json + "]";
}

std::string RunReportJson(const TForm1& form, bool withConfig) {
    const TWorld& world = form.World;
    const std::string treasure =
        "{" + Field("taken", Int(world.TreasureTaken)) + "," + Field("total", Int(world.TreasureTotal)) + "}";
    // The order of this array is the order of the keys in the output.
    const std::string fields[] = {
        Field("ticks", Int(static_cast<long long>(form.TicksRun))),
        Field("state", Int(form.GameState)),
        Field("state_name", JsonString(GameStateName(form.GameState))),
        Field("level", Int(world.Level)),
        Field("max_level", Int(form.MaxLevel)),
        Field("score", Int(world.Score)),
        Field("lives", Int(world.Lives)),
        Field("player", JsonString(platform::Cp1251ToUtf8(form.Config.PlayerName))),
        Field("diver", DiverJson(world.Player)),
        Field("treasure", treasure),
        Field("music", MusicJson(form)),
        Field("full_screen", Bool(form.App.FullScreen())),
        Field("config", withConfig ? ConfigPathJson() : "null"),
        Field("message_boxes", MessageBoxesJson()),
        Field("language", JsonString(form.LanguageCode)),
        Field("speed", Int(world.SpeedPercent)),
        Field("slow_places", SlowPlacesJson(form)),
    };
    std::string json = "{";
    for (const std::string& f : fields) json += (json.size() > 1 ? "," : "") + f;
    return json + "}\n";
}

bool WriteRunReport(const TForm1& form, const std::string& fileName) {
    // trunc replaces any earlier report, and binary keeps the newline exactly as written.
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    out << RunReportJson(form);
    out.flush();
    // The stream state after the flush tells whether the opening or the writing failed.
    return static_cast<bool>(out);
}
