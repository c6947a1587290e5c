/*
 * Turns a failed print's outcome into one translated sentence that names the print queue. When the
 * queue lacks the requested label size, the message also lists the sizes the queue does offer,
 * written in the same WxH form that --size takes. Number and SizeText build that form without the
 * locale, so the printed sizes can be typed back in as they are.
 */
#include "PrintOutcomeMessage.h"

#include "Messages.h"

#include <charconv>

namespace {

// The shortest text that reads back as `millimetres`, never in the locale's own digits.
std::string Number(double millimetres)
{
    char text[32];
    // to_chars gives the shortest text that reads back exactly, and it ignores the locale. It
    // writes no terminator, so the string is built from the range text to end. A double's shortest
    // form fits well within 32 characters.
    const auto end = std::to_chars(text, text + sizeof text, millimetres).ptr;
    return {text, end};
}

// "62x29", as --size takes it.
std::string SizeText(MillimetreSize size)
{
    // A 62 by 29 mm label gives "62x29", because to_chars writes 62.0 as "62". A 62.5 by 29 mm
    // label gives "62.5x29".
    return Number(size.width) + "x" + Number(size.height);
}

} // namespace

std::string PrintOutcomeMessage(const PrintOutcome &outcome, MillimetreSize label)
{
    const std::string &printer = outcome.printer;
    switch (outcome.problem) {
    case PrintProblem::NoPrinter:
        return Tr("no printer is named %1", {printer});
    case PrintProblem::NotAccepting:
        return Tr("the printer %1 does not accept jobs", {printer});
    case PrintProblem::QueueStopped:
        return Tr("the printer %1 is stopped; nothing was printed", {printer});
    case PrintProblem::JobStopped:
        return Tr("printing on %1 was stopped", {printer});
    case PrintProblem::NoAnswer:
        return Tr("the printer %1 does not answer; nothing was printed", {printer});
    case PrintProblem::SizeNotOffered: {
        std::string offered;
        for (const MillimetreSize &size : outcome.offeredSizes)
            offered += (offered.empty() ? "" : ", ") + SizeText(size);
        return Tr("the printer %1 has no %2 mm labels; its sizes (mm): %3",
                  {printer, SizeText(label), offered});
    }
    // NotSubmitted, Canceled and None share the generic message after the switch. That message
    // also covers any value the switch does not name.
    case PrintProblem::NotSubmitted:
    case PrintProblem::Canceled:
    case PrintProblem::None:
        break;
    }
    return Tr("the job could not be sent to the printer %1", {printer});
}
