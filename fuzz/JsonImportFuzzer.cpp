// Any bytes offered to krlv import as JSON.

#include "ImportRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Import takes JSON for what begins with "{".
    std::string input = "{";
    input.append(reinterpret_cast<const char *>(data), size);
    CheckImportRoundTrip(input);
    return 0;
}
