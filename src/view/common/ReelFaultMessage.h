#pragma once

// Why a record describes no reel, in the form's words: the field it names and what that field
// must hold, or what to check for a fault of the whole record.

#include "ChipEstimate.h"

#include <QString>

// Empty for a record that describes a reel.
QString ReelFaultMessage(const ReelEstimate &result);

// The edit box (IDC_...) to select so the user can mend the fault.
int ReelFaultField(const ReelEstimate &result);

// What a table shows in place of the count of a record that describes no reel.
QString NoCountText();
