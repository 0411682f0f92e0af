#include "support/GameFolder.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

fs::path MakeTempFolder() {
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path p = fs::temp_directory_path() / ("tidewick-test-" + std::to_string(rd()));
        if (fs::create_directory(p)) return p;
    }
    throw std::runtime_error("cannot create a temporary folder");
}

// Links the built game folder's data into the working folder (programs and
// settings stay out): Data, Sounds, wdata and the shortcut files beside them.
// Data is a folder of its own holding links to the data files, without the
// build's server.ini: a test that talks to a score server writes its own.
void LinkRunData(const fs::path& folder) {
    const fs::path run = TIDEWICK_RUN_DIR;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(run, ec)) {
        const std::string name = entry.path().filename().string();
        if (name == "tidewick" || name == "tidewick-data" || name == "tidewick-scores" || name == "tools" ||
            name == "Config.cfg" || name == "Language.cfg")
            continue;
        if (name == "Data" && entry.is_directory()) {
            fs::create_directory(folder / name, ec);
            for (const auto& file : fs::directory_iterator(entry.path(), ec))
                if (file.path().filename() != "server.ini")
                    fs::create_symlink(file.path(), folder / name / file.path().filename(), ec);
        } else if (entry.is_directory()) {
            fs::create_directory_symlink(entry.path(), folder / name, ec);
        } else {
            fs::create_symlink(entry.path(), folder / name, ec);
        }
    }
}

}  // namespace

GameFolder::GameFolder() : path_(MakeTempFolder()) { LinkRunData(path_); }

GameFolder::~GameFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

void GameFolder::WriteFile(const std::string& name, const std::string& bytes) const {
    std::error_code ec;
    fs::remove(path_ / name, ec);  // a link to the built data is replaced, never written through
    std::ofstream out(path_ / name, std::ios::binary);
    out << bytes;
}

std::string GameFolder::ReadFile(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string GameProgram() { return (fs::path(TIDEWICK_RUN_DIR) / "tidewick").string(); }

bool HaveGameData() {
    const fs::path data = fs::path(TIDEWICK_RUN_DIR) / "Data";
    return fs::exists(data / "data2.zil") && fs::exists(data / "data1.vdata");
}
