#include "LinkResolver.h"

#include <cerrno>
#include <deque>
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
    return !sharedSticky || linkStatus.st_uid == ::geteuid() || linkStatus.st_uid == folder.st_uid;
}

} // namespace

// Walks the path a component at a time, as the kernel looks it up, so that the rule applies
// to a link anywhere in it, not only to its last name.
std::variant<ResolvedPath, int> ResolveLinks(const std::string &path)
{
    const fs::path given(path);
    const fs::path relative = given.relative_path();
    std::deque<fs::path> pending(relative.begin(), relative.end());
    fs::path done = given.root_path();
    bool followed = false;
    bool lastWasLink = false;
    int links = 0;
    while (!pending.empty()) {
        const fs::path name = pending.front();
        pending.pop_front();
        if (name.empty() || name == ".")
            continue;
        // What is done holds no links, so its parent is the parent on the disk too.
        if (name == "..") {
            done = done.empty() || done.filename() == ".." ? done / name : done.parent_path();
            continue;
        }
        const fs::path candidate = done / name;
        struct stat status {};
        if (::lstat(candidate.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            done = candidate;
            continue;
        }
        if (++links > kMaxLinks)
            return ELOOP;
        if (!MayFollow(candidate, status))
            return EACCES;
        std::error_code error;
        const fs::path target = fs::read_symlink(candidate, error);
        if (error)
            return error.value();
        lastWasLink = pending.empty();
        followed = true;
        if (target.is_absolute())
            done = target.root_path();
        const fs::path rest = target.relative_path();
        pending.insert(pending.begin(), rest.begin(), rest.end());
    }
    if (!followed)
        return ResolvedPath{path, false};
    return ResolvedPath{done.string(), lastWasLink};
}
