#pragma once

// Every test process runs in folders of its own: a private HOME and XDG data, configuration,
// cache, state and runtime folders, so no test reads or writes the user's settings, desktop
// entries, recovery files or open-request socket; and a print scheduler address where none answers,
// so no test reaches the machine's printers. Programs the tests start inherit them. Plain C++.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

class PrivateEnvironment {
public:
    PrivateEnvironment()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "korlavo-home-XXXXXX").string();
        m_home = ::mkdtemp(pattern.data());
        Set("HOME", m_home);
        Set("XDG_RUNTIME_DIR", m_home / "runtime");
        Set("XDG_DATA_HOME", m_home / "data");
        Set("XDG_CONFIG_HOME", m_home / "config");
        Set("XDG_CACHE_HOME", m_home / "cache");
        Set("XDG_STATE_HOME", m_home / "state");
        ::setenv("CUPS_SERVER", (m_home / "no-print-scheduler.sock").c_str(), 1);
        std::filesystem::permissions(m_home / "runtime", std::filesystem::perms::owner_all);
    }
    ~PrivateEnvironment()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_home, ignored);
    }
    PrivateEnvironment(const PrivateEnvironment &) = delete;
    PrivateEnvironment &operator=(const PrivateEnvironment &) = delete;

private:
    static void Set(const char *name, const std::filesystem::path &folder)
    {
        std::filesystem::create_directories(folder);
        ::setenv(name, folder.c_str(), 1);
    }

    std::filesystem::path m_home;
};
