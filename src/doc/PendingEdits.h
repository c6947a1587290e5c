#pragma once

// Input the form holds but the record table does not yet: typed by the user, or written into a
// field by the program as input. The application hands the form to the document through this
// interface, so the document asks about such input before it is lost without knowing the form.

#include <string>
#include <vector>

// The input edits' texts (UTF-8, in the form's order) and the record they were typed for.
struct PendingInput {
    int record = -1;
    std::vector<std::string> texts;

    bool operator==(const PendingInput &) const = default;
};

class PendingEdits {
public:
    virtual ~PendingEdits() = default;
    virtual bool HasPendingEdits() const = 0;
    // Stores the input into the current record as the count button does; the document is then
    // modified. False when the input was refused (the user has been told why).
    virtual bool StorePendingEdits() = 0;
    // What the form holds now, to be kept for recovery; no texts when nothing is pending.
    virtual PendingInput CurrentInput() const = 0;
    // Shows record `input.record` with the input back in its fields, waiting to be counted.
    virtual void RestoreInput(const PendingInput &input) = 0;
};
