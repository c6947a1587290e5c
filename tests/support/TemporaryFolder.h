#pragma once

// A fresh folder under the system's temporary folder for one test, removed with everything in
// it afterwards. Plain C++.

#include <filesystem>
#include <random>
#include <string>

class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::random_device random;
        for (;;) {
            m_path = std::filesystem::temp_directory_path() /
                     ("korlavo-" + std::to_string(random()) + std::to_string(random()));
            if (std::filesystem::create_directory(m_path))
                break;
        }
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all);
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TemporaryFolder(const TemporaryFolder &) = delete;
    TemporaryFolder &operator=(const TemporaryFolder &) = delete;

    const std::filesystem::path &Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
