#pragma once

// Where a path leads once its symbolic links are followed: the one resolver for opening and
// saving record files, in the program and in krlv. A link in a sticky folder that anyone may
// write (/tmp, shared drop folders) is followed only when it belongs to the user or to the
// folder's owner, the rule the kernel applies itself where its protected links are on;
// another user could plant it there. The rule holds for a link anywhere in the path, a folder
// in the middle as much as the last name. Plain C++.

#include <string>
#include <variant>

struct ResolvedPath {
    std::string path;     // the path with every link replaced by what it names; it need not exist
    bool wasLink = false; // the last name of the path was a link, even one leading nowhere
};

// The resolved path, or the errno that stops it: EACCES for a link the rule refuses, ELOOP for
// a chain too long, or whatever reading a link reports.
std::variant<ResolvedPath, int> ResolveLinks(const std::string &path);
