#pragma once

// The label printers the tests print on, as the Debian drivers drive them: a Brother QL-800
// (printer-driver-ptouch) and a Dymo LabelWriter 450 (printer-driver-dymo), queues of a private
// scheduler of the drivers' own PPDs whose printers are files; and what the printers' bytes say
// of the label they were told to print.

#include "PrivateScheduler.h"

#include <QByteArray>

#include <cmath>
#include <optional>
#include <ostream>

inline const QString BROTHER_QUEUE = "ql800";
inline const QString DYMO_QUEUE = "lw450";

inline testing::AssertionResult AddLabelPrinters(const PrivateScheduler &scheduler)
{
    if (!scheduler.AddFileQueue(BROTHER_QUEUE,
                                "ptouch:0/ppd/ptouch-driver/Brother-QL-800-ptouch-ql.ppd"))
        return testing::AssertionFailure() << "no QL-800 driver; setup.sh installs "
                                              "printer-driver-ptouch";
    if (!scheduler.AddFileQueue(DYMO_QUEUE, "dymo:0/cups/model/lw450.ppd"))
        return testing::AssertionFailure() << "no LabelWriter 450 driver; setup.sh installs "
                                              "printer-driver-dymo";
    return testing::AssertionSuccess();
}

// The Brother raster's media block, ESC i z: the medium the printer is told it holds.
struct BrotherMedium {
    bool dieCut = false; // else continuous tape
    int widthMm = 0;
    int lengthMm = 0; // 0 on tape
    bool operator==(const BrotherMedium &) const = default;
};

inline std::optional<BrotherMedium> BrotherMediumOf(const QByteArray &printed)
{
    const qsizetype at = printed.indexOf("\x1biz");
    if (at < 0 || printed.size() < at + 7)
        return std::nullopt;
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(printed[at + i]); };
    return BrotherMedium{byte(4) == 0x0b, byte(5), byte(6)};
}

inline void PrintTo(const BrotherMedium &medium, std::ostream *out)
{
    *out << (medium.dieCut ? "die-cut " : "tape ") << medium.widthMm << " x " << medium.lengthMm;
}

// The Dymo raster's label length, ESC L with the length in dots, high byte first, in whole
// millimetres at the LabelWriter's 300 dpi.
inline std::optional<int> DymoLabelLengthMm(const QByteArray &printed)
{
    const qsizetype at = printed.indexOf("\x1bL");
    if (at < 0 || printed.size() < at + 4)
        return std::nullopt;
    const int dots = static_cast<unsigned char>(printed[at + 2]) * 256 +
                     static_cast<unsigned char>(printed[at + 3]);
    return static_cast<int>(std::lround(dots * 25.4 / 300));
}
