#include "PrivateFolder.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool HoldsEntries(int folder)
{
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!dir) {
        if (listed >= 0)
            ::close(listed);
        return true; // not known to be empty: treated as a leftover with work in it
    }
    bool entries = false;
    while (const dirent *entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            entries = true;
            break;
        }
    }
    ::closedir(dir);
    return entries;
}

// A work folder `name` in `parent` that is this user's, a folder and not a link, and that no
// running program holds, is removed: a live one keeps its lock until it ends.
void RemoveIfAbandoned(int parent, const fs::path &parentPath, const char *name)
{
    struct stat listed {};
    if (::fstatat(parent, name, &listed, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(listed.st_mode) ||
        listed.st_uid != ::geteuid())
        return;
    const int folder = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return;
    struct stat opened {};
    const bool same = ::fstat(folder, &opened) == 0 && opened.st_dev == listed.st_dev &&
                      opened.st_ino == listed.st_ino;
    // Where the file system has no locks no folder is known to be abandoned.
    if (same && ::flock(folder, LOCK_EX | LOCK_NB) == 0) {
        const auto modified = std::chrono::system_clock::from_time_t(opened.st_mtim.tv_sec);
        if (HoldsEntries(folder) ||
            std::chrono::system_clock::now() - modified > kUnheldEmptyWorkFolderAge) {
            std::error_code ignored;
            fs::remove_all(parentPath / name, ignored);
        }
    }
    ::close(folder);
}

void RemoveAbandonedWorkFolders(const fs::path &parentPath)
{
    DIR *dir = ::opendir(parentPath.c_str());
    if (!dir)
        return;
    const std::string_view prefix = kWorkFolderPrefix;
    while (const dirent *entry = ::readdir(dir)) {
        if (std::string_view(entry->d_name).starts_with(prefix))
            RemoveIfAbandoned(::dirfd(dir), parentPath, entry->d_name);
    }
    ::closedir(dir);
}

} // namespace

PrivateFolder::PrivateFolder(const std::string &besidePath)
{
    fs::path folder = fs::path(besidePath).parent_path();
    if (folder.empty())
        folder = ".";
    RemoveAbandonedWorkFolders(folder);
    const std::string pattern = (folder / (std::string(kWorkFolderPrefix) + "XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp makes the folder with mode 0700.
    if (!::mkdtemp(name.data())) {
        m_error = errno;
        return;
    }
    m_path = name.data();
    // Waits while another program's clean-up looks at the new folder; it leaves an empty one.
    m_lock = ::open(m_path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (m_lock >= 0)
        ::flock(m_lock, LOCK_EX);
}

PrivateFolder::~PrivateFolder()
{
    std::error_code ignored;
    if (Made())
        fs::remove_all(m_path, ignored);
    if (m_lock >= 0)
        ::close(m_lock);
}
