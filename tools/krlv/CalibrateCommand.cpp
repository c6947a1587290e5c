#include "CalibrateCommand.h"

#include "KrlvExit.h"
#include "MeasurementText.h"
#include "Messages.h"
#include "NumberFormat.h"
#include "ReelFaultText.h"
#include "ThicknessCalibration.h"

#include <charconv>
#include <iostream>
#include <optional>

namespace {

int Fail(const std::string &message)
{
    std::cerr << "krlv: " << message << '\n';
    return KRLV_EXIT_FAILURE;
}

} // namespace

int CalibrateCommand(const std::vector<std::string> &args)
{
    std::vector<std::string> measurements;
    std::optional<int> count;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--count" && i + 1 < args.size() && !count) {
            const std::string &text = args[++i];
            int value = 0;
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), value);
            if (error != std::errc() || end != text.data() + text.size() || value < 1)
                return KRLV_EXIT_USAGE;
            count = value;
        } else if (args[i].starts_with("--")) {
            return KRLV_EXIT_USAGE;
        } else {
            measurements.push_back(args[i]);
        }
    }
    if (!count || measurements.size() != PARAM_COUNT - 1)
        return KRLV_EXIT_USAGE;
    ReelRecordTable::Params param{};
    const int columns[] = {PARAM_MIN_DIAMETER, PARAM_MAX_DIAMETER, PARAM_CHIP_PITCH,
                           PARAM_SIDE_THICKNESS, PARAM_FINAL_RATIO};
    for (std::size_t i = 0; i < measurements.size(); ++i)
        param[static_cast<std::size_t>(columns[i])] = MeasurementOrNaN(measurements[i]);
    const CalibrationResult result = CalibrateChipThickness(param, *count, 1.0);
    if (!result.nearest)
        return Fail(ReelFaultText(result.reelFault, ArgumentColumnName));
    const std::string thickness = FormatFixed(result.nearest->thickness, 2, 0);
    const std::string found = FormatInteger(result.nearest->count);
    if (!result.withinTolerance)
        return Fail(Tr("no thickness from 0.05 to 5.00 mm gives a count within 5% of %1; the "
                       "nearest is %2 mm with %3",
                       {std::to_string(*count), thickness, found}));
    std::cout << thickness << ' ' << found << '\n';
    return 0;
}
