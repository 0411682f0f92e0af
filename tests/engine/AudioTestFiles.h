#pragma once
#include <unistd.h>

#include <random>
#include <stdexcept>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/audio/WavWriter.h"

// A temporary folder for sound files that tests write themselves.
class AudioTestFolder {
public:
    AudioTestFolder() {
        // Tests run in parallel processes: a name of their own for each folder.
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = std::filesystem::temp_directory_path() /
                    ("tidewick-audio-" + std::to_string(getpid()) + "-" + std::to_string(random()));
            if (std::filesystem::create_directory(path_)) return;
        }
        throw std::runtime_error("cannot create a temporary folder for sound files");
    }
    ~AudioTestFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    AudioTestFolder(const AudioTestFolder&) = delete;
    AudioTestFolder& operator=(const AudioTestFolder&) = delete;

    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path file = path_ / name;
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file.string();
    }
    // A mono WAV holding `frames` samples of one constant level.
    std::string WriteLevel(const std::string& name, float level, size_t frames, int rate) const {
        return Write(name, content::audio::EncodeMonoWav(std::vector<float>(frames, level), rate));
    }

private:
    std::filesystem::path path_;
};
