#include "PicturePath.h"

namespace {

constexpr char kBackslash = '\\';

bool IsLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The first occurrence of `part` in `text` that begins at a character boundary.
Text::size_type FindAtCharacterBoundary(const Text &text, const Text &part)
{
    for (Text::size_type at = 0; at + part.size() <= text.size();) {
        if (text.compare(at, part.size(), part) == 0)
            return at;
        at += IsLeadByte(static_cast<unsigned char>(text[at])) ? 2 : 1;
    }
    return Text::npos;
}

} // namespace

Text FolderOfPath(const Text &path)
{
    for (Text::size_type i = path.size(); i-- > 1;) {
        if (path[i] == kBackslash)
            return path.substr(0, i);
    }
    return {};
}

Text MakeImagePathRelative(const Text &dataFolder, const Text &chosen)
{
    if (dataFolder.empty())
        return chosen;
    Text path = chosen;
    for (auto at = FindAtCharacterBoundary(path, dataFolder); at != Text::npos;
         at = FindAtCharacterBoundary(path, dataFolder))
        path.erase(at, dataFolder.size());
    return path;
}

Text ComposeImagePath(const Text &dataFolder, const Text &stored)
{
    return dataFolder.empty() ? stored : dataFolder + kBackslash + stored;
}
