#include "PrivateFolder.h"

#include <cerrno>
#include <filesystem>
#include <random>

// A new folder inherits its parent's access list; the random name keeps others from guessing it
// before it exists.
PrivateFolder::PrivateFolder(const std::string &besidePath)
{
    std::filesystem::path folder = std::filesystem::path(besidePath).parent_path();
    if (folder.empty())
        folder = ".";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto candidate = folder / (kWorkFolderPrefix + std::to_string(random()));
        std::error_code error;
        if (std::filesystem::create_directory(candidate, error)) {
            m_path = candidate.string();
            return;
        }
        if (error && error != std::errc::file_exists) {
            m_error = error.value();
            return;
        }
    }
    m_error = EEXIST;
}

PrivateFolder::~PrivateFolder()
{
    std::error_code ignored;
    if (Made())
        std::filesystem::remove_all(m_path, ignored);
}
