// Any bytes offered to krlv import as CSV, in whichever encoding they turn out to be.

#include "ImportRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    // What begins with "{" is the JSON fuzzer's.
    if (input.find_first_not_of(" \t\r\n") != std::string_view::npos &&
        input[input.find_first_not_of(" \t\r\n")] == '{')
        return 0;
    CheckImportRoundTrip(input);
    return 0;
}
