#pragma once

// Each record's estimate of one table, worked out when first asked for and kept until the
// owner says the record changed, so that tables, totals, sheets and exports that read the same
// record many times count it once. Plain C++.

#include "ChipEstimate.h"
#include "ReelRecordTable.h"

#include <array>
#include <optional>

class RecordEstimates {
public:
    explicit RecordEstimates(const ReelRecordTable &table) : m_table(table) {}
    RecordEstimates(const RecordEstimates &) = delete;
    RecordEstimates &operator=(const RecordEstimates &) = delete;

    const ReelRecordTable &Table() const { return m_table; }
    // Record `record`'s estimate, numbered from 0.
    const ReelEstimate &operator[](int record) const;

    void Forget(int record);
    void ForgetAll();

private:
    const ReelRecordTable &m_table;
    mutable std::array<std::optional<ReelEstimate>, MAX_RECORDS> m_estimates;
};
