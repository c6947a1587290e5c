#pragma once

// The reel record table: 100 slots held as parallel arrays, and the number of slots in use.
// Slots at or beyond m_count keep whatever they last held; only removing a record, or ResetSlot,
// resets a slot. The document owns one of these by value; the record file reads and writes it in
// place.

#include "ReelTable.h"
#include "Text.h"

#include <array>
#include <vector>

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

    // Removes record `index` of those in use: the later ones move up one slot and the slot freed
    // at the end holds the default record, so a later add never brings the removed one back.
    // False, with nothing changed, for an index not in use or the last remaining record.
    bool RemoveRecord(int index);
    // Exchanges record `index` with its neighbour `index + step` (step -1 or 1). False, with
    // nothing changed, when either is not in use.
    bool MoveRecord(int index, int step);
    // Takes the next free slot as a record holding the default record, not what the slot last
    // held. False, with nothing changed, when every slot is in use.
    bool AppendDefaultRecord();
    // The numbers of the records in use, from 0, in record order.
    std::vector<int> RecordNumbers() const;
    // Puts the default record into `slot`.
    void ResetSlot(int slot);

private:
    void SwapSlots(int a, int b);
};
