#include "LinkResolver.h"

// Windows keeps no sticky shared folders, and its shortcuts are files of their own, not links
// the system follows: a path leads where it names.
std::variant<ResolvedPath, int> ResolveLinks(const std::string &path)
{
    return ResolvedPath{path, false};
}
