#include "support/unique_folder.h"

#include <filesystem>
#include <random>
#include <stdexcept>

std::string MakeUniqueTempFolder(const std::string& prefix) {
    namespace fs = std::filesystem;
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = fs::temp_directory_path() / (prefix + std::to_string(random()));
        // False for a folder that exists already, so the one made is ours alone.
        if (fs::create_directory(candidate)) return candidate.string();
    }
    throw std::runtime_error("no temporary folder could be made");
}
