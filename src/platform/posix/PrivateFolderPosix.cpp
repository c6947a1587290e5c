#include "PrivateFolder.h"

#include <cerrno>
#include <filesystem>
#include <stdlib.h>
#include <vector>

PrivateFolder::PrivateFolder(const std::string &besidePath)
{
    const std::filesystem::path folder = std::filesystem::path(besidePath).parent_path();
    std::string pattern =
        (folder.empty() ? std::filesystem::path(".") : folder) / ".korlavo-work-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp makes the folder with mode 0700.
    if (mkdtemp(name.data()))
        m_path = name.data();
    else
        m_error = errno;
}

PrivateFolder::~PrivateFolder()
{
    std::error_code ignored;
    if (Made())
        std::filesystem::remove_all(m_path, ignored);
}
