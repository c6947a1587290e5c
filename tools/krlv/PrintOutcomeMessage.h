#pragma once

// krlv's words for why a print on a queue came to nothing, in the user's language.

#include "PrintQueue.h"

#include <string>

// The message for `outcome`, whose problem is not None, of labels of the size `label`.
std::string PrintOutcomeMessage(const PrintOutcome &outcome, MillimetreSize label);
