/*
 * Caches per-record estimates: operator[] fills an empty slot from the table's parameters on its
 * first read, and Forget or ForgetAll clears slots so the next read recomputes.
 */
#include "RecordEstimates.h"

const ReelEstimate &RecordEstimates::operator[](int record) const
{
    auto &estimate = m_estimates[static_cast<std::size_t>(record)];
    if (!estimate)
        estimate = EstimateChipCount(m_table.m_param[static_cast<std::size_t>(record)]);
    return *estimate;
}

void RecordEstimates::Forget(int record)
{
    m_estimates[static_cast<std::size_t>(record)].reset();
}

void RecordEstimates::ForgetAll()
{
    m_estimates.fill(std::nullopt);
}
