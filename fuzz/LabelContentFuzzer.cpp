// Any bytes read from a label's 2D code: parsed without reading past them, every field found
// lies within them, and shown as text they are valid UTF-8.

#include "CodePage.h"
#include "LabelCodeText.h"
#include "ReelLabel.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const ReelLabel label = ReadReelLabel(text);
    std::size_t carried = 0;
    for (const LabelField &field : label.fields)
        carried += field.identifier.size() + field.value.size();
    if (carried > size || (label.format != LabelFormat::Format06 && !label.fields.empty()) ||
        !IsUtf8Text(LabelBytesAsUtf8(text)))
        std::abort();
    return 0;
}
