/*
 * Keeps the parallel arrays in step: every move of a record goes through SwapSlots, which swaps
 * all six arrays together, and ResetSlot writes the default record. The table starts with one
 * record in use and every slot reset.
 */
#include "ReelRecordTable.h"

#include <bit>
#include <cstdint>
#include <numeric>
#include <utility>

namespace {

// The reel maximum default is one unit in the last place below 149.8; saved files carry
// this exact bit pattern, so it is spelled as bits rather than as a decimal.
const double kDefaultMaxDiameter = std::bit_cast<double>(std::uint64_t{0x4062B99999999999});

// In the column order of ReelTable.h: minimum diameter, maximum diameter, chip thickness, chip
// pitch, side thickness, final ratio.
const ReelRecordTable::Params kDefaultParams{53.9, kDefaultMaxDiameter, 1.31, 4.0, 48.0, 0.895};

} // namespace

ReelRecordTable::ReelRecordTable() : m_count(1)
{
    for (int slot = 0; slot < MAX_RECORDS; ++slot)
        ResetSlot(slot);
}

bool ReelRecordTable::RemoveRecord(int index)
{
    // The last record cannot be removed, so m_count never drops below 1.
    if (index < 0 || index >= m_count || m_count <= 1)
        return false;
    // Adjacent swaps carry the removed record to the end and keep the others' order: with count 4
    // and index 1, the slots become 0, 2, 3 and the removed record, whose slot is then reset.
    for (int slot = index; slot + 1 < m_count; ++slot)
        SwapSlots(slot, slot + 1);
    --m_count;
    ResetSlot(m_count);
    return true;
}

bool ReelRecordTable::AppendDefaultRecord()
{
    if (m_count >= MAX_RECORDS)
        return false;
    // The slot is reset before it is counted, so the new record never shows what the slot last
    // held.
    ResetSlot(m_count);
    ++m_count;
    return true;
}

bool ReelRecordTable::MoveRecord(int index, int step)
{
    const int other = index + step;
    if ((step != -1 && step != 1) || index < 0 || index >= m_count || other < 0 || other >= m_count)
        return false;
    SwapSlots(index, other);
    return true;
}

void ReelRecordTable::SwapSlots(int a, int b)
{
    std::swap(m_param[a], m_param[b]);
    std::swap(m_name[a], m_name[b]);
    std::swap(m_image[a], m_image[b]);
    std::swap(m_remark[a], m_remark[b]);
    std::swap(m_offsetX[a], m_offsetX[b]);
    std::swap(m_offsetY[a], m_offsetY[b]);
}

void ReelRecordTable::ResetSlot(int slot)
{
    m_param[slot] = kDefaultParams;
    m_name[slot] = "--------";
    m_image[slot].clear();
    m_remark[slot].clear();
    m_offsetX[slot] = -0.1;
    m_offsetY[slot] = -0.1;
}

std::vector<int> ReelRecordTable::RecordNumbers() const
{
    std::vector<int> numbers(m_count);
    std::iota(numbers.begin(), numbers.end(), 0);
    return numbers;
}
