#pragma once

// Input the form holds but the record table does not yet: typed by the user, or written into a
// field by the program as input. The application hands the form to the document through this
// interface, so the document asks about such input before it is lost without knowing the form.

class PendingEdits {
public:
    virtual ~PendingEdits() = default;
    virtual bool HasPendingEdits() const = 0;
    // Stores the input into the current record as the count button does; the document is then
    // modified. False when the input was refused (the user has been told why).
    virtual bool StorePendingEdits() = 0;
};
