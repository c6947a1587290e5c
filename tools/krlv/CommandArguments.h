#pragma once

// The options and positional arguments of one of krlv's commands, read by the rules the command
// declares. Arguments that break them are a usage error.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Which arguments read as options. One that reads as an option but is none of the command's
// is a usage error; any other argument is positional.
enum class OptionLook {
    None,       // only the command's own options: "-x" and "--" are positional
    DoubleDash, // "--name"; "-5" is positional, as measurements and points may be negative
    Dash,       // "-x" and "--name"; "-" alone is positional, standing for standard input
    AnyDash,    // everything beginning with "-", "-" alone too
};

enum class OptionTakes {
    Nothing,
    Value,           // the argument after it, whatever it looks like
    ValuesUpToOption // every argument after it up to the next that reads as an option
};

struct OptionRule {
    std::string name;
    OptionTakes takes = OptionTakes::Nothing;
    bool once = false;                // given twice, a usage error
    std::vector<std::string> choices; // where not empty, the only values a Value option takes
};

struct CommandRules {
    OptionLook look = OptionLook::Dash;
    std::vector<OptionRule> options;
    std::size_t minPositionals = 0;
    std::size_t maxPositionals = SIZE_MAX;
};

struct CommandArguments {
    // Each option given with every value given to it, in order.
    std::map<std::string, std::vector<std::string>, std::less<>> options;
    std::vector<std::string> positionals;

    bool Has(std::string_view option) const;
    // The values of an option given several times, in order; none where it was not given.
    const std::vector<std::string> &Values(std::string_view option) const;
    // The value given last, which replaces those before it.
    std::optional<std::string> Last(std::string_view option) const;

    bool operator==(const CommandArguments &) const = default;
};

// Nothing for a usage error: an option that is not the command's, an option's value missing or
// not among its choices, an option given twice that may be given once, too few or too many
// positional arguments.
std::optional<CommandArguments> ReadCommandArguments(const std::vector<std::string> &args,
                                                     const CommandRules &rules);
