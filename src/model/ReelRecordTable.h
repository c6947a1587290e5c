#pragma once

// The reel record table: 100 slots held as parallel arrays, and the number of slots in use.
// Slots at or beyond m_count keep whatever they last held; nothing ever resets a slot.
// The document owns one of these by value; the record file reads and writes it in place.

#include "ReelTable.h"
#include "Text.h"

#include <array>

struct ReelRecordTable {
    ReelRecordTable();

    using Params = std::array<double, PARAM_COUNT>;

    std::array<Params, MAX_RECORDS> m_param;
    std::array<Text, MAX_RECORDS> m_name;
    std::array<Text, MAX_RECORDS> m_image;
    std::array<Text, MAX_RECORDS> m_remark;
    std::array<double, MAX_RECORDS> m_offsetX;
    std::array<double, MAX_RECORDS> m_offsetY;
    int m_count;
};
