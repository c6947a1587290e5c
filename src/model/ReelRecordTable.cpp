#include "ReelRecordTable.h"

#include <bit>
#include <cstdint>

namespace {

// The reel maximum default is one unit in the last place below 149.8; saved files carry
// this exact bit pattern, so it is spelled as bits rather than as a decimal.
const double kDefaultMaxDiameter = std::bit_cast<double>(std::uint64_t{0x4062B99999999999});

const ReelRecordTable::Params kDefaultParams{53.9, kDefaultMaxDiameter, 1.31, 4.0, 48.0, 0.895};

} // namespace

ReelRecordTable::ReelRecordTable() : m_count(1)
{
    m_param.fill(kDefaultParams);
    m_name.fill("--------");
    m_offsetX.fill(-0.1);
    m_offsetY.fill(-0.1);
}
