/*
 * Joins a helper's name onto the running program's folder, refusing an empty or relative folder.
 */
#include "ProgramBeside.h"

std::optional<std::filesystem::path> ProgramBesidePath(const std::filesystem::path &folder,
                                                       const std::filesystem::path &fileName)
{
    if (folder.empty() || !folder.is_absolute())
        return std::nullopt;
    return folder / fileName;
}
