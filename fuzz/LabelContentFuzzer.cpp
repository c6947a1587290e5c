// Any bytes read from a label's 2D code: parsed without reading past them, and every field
// found lies within them.

#include "LabelContent.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const LabelContent content = ParseLabelContent(text);
    std::size_t carried = 0;
    for (const LabelField &field : content.fields)
        carried += field.identifier.size() + field.value.size();
    if (carried > size || (content.format != LabelFormat::Format06 && !content.fields.empty()))
        std::abort();
    return 0;
}
