/*
 * Runs the calibrate command: it takes a full reel's chip count from --count and the reel's
 * measurements as positional arguments, places each measurement in its parameter column, and asks
 * CalibrateChipThickness for the nearest thickness. On success it prints that thickness with two
 * decimals and the count it gives. Otherwise it writes a message to the error output and returns
 * the failure code.
 */
#include "CalibrateCommand.h"

#include "CommandArguments.h"
#include "KrlvExit.h"
#include "MeasurementText.h"
#include "Messages.h"
#include "NumberFormat.h"
#include "ReelFaultText.h"
#include "ThicknessCalibration.h"

#include <charconv>
#include <iostream>

namespace {

// Prefixes the message with the tool's name and returns the failure code, so each failing path
// ends in one return.
int Fail(const std::string &message)
{
    std::cerr << "krlv: " << message << '\n';
    return KRLV_EXIT_FAILURE;
}

} // namespace

int CalibrateCommand(const std::vector<std::string> &args)
{
    // Exactly PARAM_COUNT - 1 positionals are required; DoubleDash keeps negative measurements
    // such as "-5" positional.
    const auto arguments = ReadCommandArguments(
        args, {.look = OptionLook::DoubleDash,
               .options = {{.name = "--count", .takes = OptionTakes::Value, .once = true}},
               .minPositionals = PARAM_COUNT - 1,
               .maxPositionals = PARAM_COUNT - 1});
    // The rules only forbid repeating --count, so its absence is checked here.
    if (!arguments || !arguments->Has("--count"))
        return KRLV_EXIT_USAGE;
    const std::string text = *arguments->Last("--count");
    int count = 0;
    // The whole text must parse and give at least 1: "12a" stops early and "0" is out of range,
    // both usage errors, as are a leading space or '+'.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc() || end != text.data() + text.size() || count < 1)
        return KRLV_EXIT_USAGE;
    const std::vector<std::string> &measurements = arguments->positionals;
    ReelRecordTable::Params param{};
    // The measurement at argument index i goes to columns[i]; the other columns keep the values
    // param{} gave them.
    const int columns[] = {PARAM_MIN_DIAMETER, PARAM_MAX_DIAMETER, PARAM_CHIP_PITCH,
                           PARAM_SIDE_THICKNESS, PARAM_FINAL_RATIO};
    for (std::size_t i = 0; i < measurements.size(); ++i)
        param[static_cast<std::size_t>(columns[i])] = MeasurementOrNaN(measurements[i]);
    const CalibrationResult result = CalibrateChipThickness(param, count, 1.0);
    if (!result.nearest)
        return Fail(ReelFaultText(result.reelFault, ArgumentColumnName));
    const std::string thickness = FormatFixed(result.nearest->thickness, 2, 0);
    const std::string found = FormatInteger(result.nearest->count);
    // An estimate outside tolerance is still named in the failure message, with its thickness and
    // count, so the user sees how close it came.
    if (!result.withinTolerance)
        return Fail(Tr("no thickness from 0.05 to 5.00 mm gives a count within 5% of %1; the "
                       "nearest is %2 mm with %3",
                       {std::to_string(count), thickness, found}));
    std::cout << thickness << ' ' << found << '\n';
    return 0;
}
