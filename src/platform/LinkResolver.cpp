/*
 * Follows symbolic links one by one, each checked against the sticky-folder rule, until the path
 * names no link.
 */
#include "LinkResolver.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The kernel's limit on links followed in one lookup.
constexpr int kMaxLinks = 40;

bool MayFollow(const fs::path &link, const struct stat &linkStatus)
{
    struct stat folder {};
    const fs::path parent = link.parent_path().empty() ? fs::path(".") : link.parent_path();
    if (::stat(parent.c_str(), &folder) != 0)
        return false;
    const bool sharedSticky = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    // Followed unless the folder is sticky and world-writable and the link belongs to neither this
    // user nor the folder's owner.
    return !sharedSticky || linkStatus.st_uid == ::geteuid() || linkStatus.st_uid == folder.st_uid;
}

} // namespace

std::variant<ResolvedPath, int> ResolveLinks(const std::string &path)
{
    ResolvedPath resolved{path, false};
    for (int depth = 0; depth <= kMaxLinks; ++depth) {
        struct stat status {};
        // A path that does not exist, or is no link, ends the walk as it stands.
        if (::lstat(resolved.path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return resolved;
        if (depth == kMaxLinks)
            return ELOOP;
        const fs::path link(resolved.path);
        if (!MayFollow(link, status))
            return EACCES;
        std::error_code error;
        const fs::path target = fs::read_symlink(link, error);
        if (error)
            return error.value();
        // A relative target is read from the link's own folder: dir/a pointing to b becomes dir/b.
        resolved.path = (target.is_absolute() ? target : link.parent_path() / target).string();
        resolved.wasLink = true;
    }
    return ELOOP;
}
