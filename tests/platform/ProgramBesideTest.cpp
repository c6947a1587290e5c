// Where a helper beside the running program is looked for: only in that program's own folder.

#include "ProgramBeside.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramBesidePath, IsInTheProgramsFolderAndNeverInTheCurrentOne)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "bin";
    EXPECT_EQ(ProgramBesidePath(folder, "krlv-photo"), folder / "krlv-photo");
    // A folder the system did not tell, or told relative, would be the current folder's.
    for (const char *unknown : {"", ".", "bin"})
        EXPECT_EQ(ProgramBesidePath(unknown, "krlv-photo"), std::nullopt) << unknown;
}

} // namespace
