// Runs one scenario script through the real game and checks its report.
//
// A scenario is an input script with three kinds of comment lines of its own:
//   #! --extra-ticks 60          arguments for the game besides --input and --report
//   #> "state_name":"gsMainMenu"  text the report must hold (fields are written without spaces)
//   #= LANG=ru_RU.UTF-8          the game's environment (else the desktop's language is plain "C")
//   #+ Controls.cfg: left = J     a line of a file in the game folder before the game starts
// The game runs headless in a fresh game folder without a settings file.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/GameFolder.h"
#include "support/RunProgram.h"

namespace {

struct Scenario {
    std::string text;
    std::vector<std::string> arguments;
    std::vector<std::string> expected;
    std::vector<std::pair<std::string, std::string>> environment;
    std::vector<std::pair<std::string, std::string>> files;  // name, text
};

bool ReadScenario(const char* fileName, Scenario& scenario) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    scenario.text = text.str();
    std::istringstream lines(scenario.text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("#> ", 0) == 0) scenario.expected.push_back(line.substr(3));
        if (line.rfind("#= ", 0) == 0 && line.find('=', 3) != std::string::npos) {
            const size_t equals = line.find('=', 3);
            scenario.environment.emplace_back(line.substr(3, equals - 3), line.substr(equals + 1));
        }
        if (line.rfind("#+ ", 0) == 0 && line.find(": ", 3) != std::string::npos) {
            const size_t colon = line.find(": ", 3);
            const std::string name = line.substr(3, colon - 3);
            auto file = std::find_if(scenario.files.begin(), scenario.files.end(),
                                     [&name](const auto& f) { return f.first == name; });
            if (file == scenario.files.end()) file = scenario.files.insert(scenario.files.end(), {name, ""});
            file->second += line.substr(colon + 2) + "\n";
        }
        if (line.rfind("#! ", 0) == 0) {
            std::istringstream words(line.substr(3));
            for (std::string word; words >> word;) scenario.arguments.push_back(word);
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: run_scenario SCRIPT\n");
        return 2;
    }
    Scenario scenario;
    if (!ReadScenario(argv[1], scenario)) {
        std::fprintf(stderr, "run_scenario: cannot read %s\n", argv[1]);
        return 2;
    }
    if (scenario.expected.empty()) {
        std::fprintf(stderr, "run_scenario: %s expects nothing of the report\n", argv[1]);
        return 2;
    }
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(name);
    setenv("LANG", "C", 1);
    for (const auto& [name, value] : scenario.environment) setenv(name.c_str(), value.c_str(), 1);
    const GameFolder folder;
    folder.WriteFile("scenario.txt", scenario.text);
    for (const auto& [name, text] : scenario.files) folder.WriteFile(name, text);
    std::vector<std::string> args = {"--input", "scenario.txt", "--report", "report.json"};
    args.insert(args.end(), scenario.arguments.begin(), scenario.arguments.end());
    const ProgramResult result = RunProgram(GameProgram(), args, "", folder.Path().string());
    const std::string report = folder.ReadFile("report.json");
    int failures = 0;
    if (result.status != 0) {
        std::fprintf(stderr, "the game exited with %d:\n%s\n", result.status, result.err.c_str());
        ++failures;
    }
    for (const std::string& field : scenario.expected) {
        if (report.find(field) != std::string::npos) continue;
        std::fprintf(stderr, "the report lacks %s\n", field.c_str());
        ++failures;
    }
    if (failures != 0) std::fprintf(stderr, "report: %s\n", report.c_str());
    return failures == 0 ? 0 : 1;
}
