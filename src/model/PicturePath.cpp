/*
 * Converts picture paths between their native form and the form the record file stores, by byte
 * operations only. Every function first passes its native inputs through NativePath.
 * MakeImagePathRelative strips a data-folder prefix and turns the separators into "\".
 * ComposeImagePath joins a stored path back under the folder, collapsing runs of separators.
 */
#include "PicturePath.h"

#include <cctype>

namespace {

constexpr char kStoredSeparator = '\\';

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

bool IsStoredAbsolute(const std::string &stored)
{
    // A drive path needs a letter, ":" and "\" exactly; "C:/pic" fails this test and is composed
    // under the data folder.
    const bool driveLetter = stored.size() >= 3 &&
                             std::isalpha(static_cast<unsigned char>(stored[0])) &&
                             stored[1] == ':' && stored[2] == '\\';
    return (!stored.empty() && stored[0] == '/') || driveLetter;
}

} // namespace

std::string NativePath(const std::string &path, char separator)
{
    std::string native = path;
    if (separator == '\\') {
        for (char &c : native) {
            if (c == '/')
                c = '\\';
        }
    }
    return native;
}

std::string FolderOfPath(const std::string &nativePath, char separator)
{
    const std::string path = NativePath(nativePath, separator);
    // The scan stops above index 0, so a leading separator is never taken: "/pic" gives empty and
    // "/a/b" gives "/a".
    for (std::string::size_type i = path.size(); i-- > 1;) {
        if (path[i] == separator)
            return path.substr(0, i);
    }
    return {};
}

std::string MakeImagePathRelative(const std::string &nativeFolder, const std::string &nativeChosen,
                                  char separator)
{
    const std::string dataFolder = NativePath(nativeFolder, separator);
    const std::string chosen = NativePath(nativeChosen, separator);
    // The byte after the folder must be a separator, so folder "C:\data" does not claim
    // "C:\data2\x.jpg"; a chosen path equal to the folder comes back unchanged.
    if (dataFolder.empty() || chosen.size() <= dataFolder.size() ||
        chosen.compare(0, dataFolder.size(), dataFolder) != 0 ||
        chosen[dataFolder.size()] != separator)
        return chosen;
    // Folder "C:\data" and chosen "C:\data\pic\r1.jpg" give "\pic\r1.jpg", with the leading
    // separator kept.
    std::string stored = chosen.substr(dataFolder.size());
    for (char &c : stored) {
        if (c == separator)
            c = kStoredSeparator;
    }
    return stored;
}

std::string ComposeImagePath(const std::string &dataFolder, const std::string &stored,
                             char separator)
{
    if (IsStoredAbsolute(stored))
        return stored;
    std::string path = NativePath(dataFolder, separator);
    bool afterSeparator = false;
    // Starting as if after a separator keeps a stored leading "\" from doubling: "/d" with
    // "\pic\r1.jpg" gives "/d/pic/r1.jpg"; with an empty folder the path starts with the
    // separator.
    if (!dataFolder.empty()) {
        path += separator;
        afterSeparator = true;
    }
    for (const char c : stored) {
        if (!IsSeparator(c)) {
            path += c;
            afterSeparator = false;
        } else if (!afterSeparator) {
            path += separator;
            afterSeparator = true;
        }
    }
    return path;
}
