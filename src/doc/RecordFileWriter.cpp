/*
 * Serializes a record table into the layout ReadRecordFile parses: the count as a signed 32-bit
 * value, then for each record three length-prefixed texts, two offsets and the measurements. Texts
 * are always written as narrow bytes and never with the UTF-16 marker, so the reader's UTF-16 path
 * is not produced here.
 */
#include "RecordFileWriter.h"

#include "ByteWriter.h"

namespace {

// 16-bit lengths stop at 65533: 0xFFFE announces UTF-16 and 0xFFFF a 32-bit length.
void WriteTextField(ByteWriter &out, const Text &text)
{
    const std::uint64_t length = text.size();
    // A 300-byte text, for example, is written as 0xFF followed by the 16-bit value 300.
    if (length < 0xFF) {
        out.Write(static_cast<std::uint8_t>(length));
    } else {
        out.Write(std::uint8_t{0xFF});
        if (length < 0xFFFE) {
            out.Write(static_cast<std::uint16_t>(length));
        } else {
            // 0xFFFF tells the reader that a 32-bit length follows, just as 0xFFFFFFFF below
            // announces a 64-bit one.
            out.Write(std::uint16_t{0xFFFF});
            if (length < 0xFFFFFFFF) {
                out.Write(static_cast<std::uint32_t>(length));
            } else {
                out.Write(std::uint32_t{0xFFFFFFFF});
                out.Write(length);
            }
        }
    }
    // The body bytes follow the prefix unchanged.
    out.WriteRaw(text);
}

} // namespace

std::vector<std::uint8_t> WriteRecordFile(const ReelRecordTable &table)
{
    ByteWriter out;
    out.Write(static_cast<std::int32_t>(table.m_count));
    for (int i = 0; i < table.m_count; ++i) {
        WriteTextField(out, table.m_name[i]);
        WriteTextField(out, table.m_image[i]);
        WriteTextField(out, table.m_remark[i]);
        out.Write(table.m_offsetX[i]);
        out.Write(table.m_offsetY[i]);
        // The row's measurements are written in array order, the order in which the reader reads
        // param 0 upward.
        for (double value : table.m_param[i])
            out.Write(value);
    }
    return out.TakeBytes();
}
