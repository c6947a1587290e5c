/*
 * Reads a command's argument list against its declared rules in one pass. An argument equal to a
 * rule's name is that option. Any other argument is positional unless the rules' OptionLook makes
 * it read as an option, which then fails. Values gather in a map by option name, whose transparent
 * comparator lets string_view lookups find them without building a string. Any broken rule yields
 * no result at all.
 */
#include "CommandArguments.h"

#include <algorithm>

namespace {

// Judges by prefix alone; under Dash, for example, "-" stays positional while "-x" does not.
bool ReadsAsOption(std::string_view arg, OptionLook look)
{
    switch (look) {
    case OptionLook::None:
        return false;
    case OptionLook::DoubleDash:
        return arg.starts_with("--");
    case OptionLook::Dash:
        return arg.size() > 1 && arg.front() == '-';
    case OptionLook::AnyDash:
        break;
    }
    // Reached only for AnyDash, where "-" alone also reads as an option.
    return arg.starts_with('-');
}

// An empty choices list accepts any value.
bool Accepts(const OptionRule &rule, const std::string &value)
{
    return rule.choices.empty() ||
           std::find(rule.choices.begin(), rule.choices.end(), value) != rule.choices.end();
}

} // namespace

bool CommandArguments::Has(std::string_view option) const
{
    return options.find(option) != options.end();
}

const std::vector<std::string> &CommandArguments::Values(std::string_view option) const
{
    // A static empty vector lets Values return a reference even for an option never given.
    static const std::vector<std::string> none;
    const auto given = options.find(option);
    return given == options.end() ? none : given->second;
}

std::optional<std::string> CommandArguments::Last(std::string_view option) const
{
    const std::vector<std::string> &values = Values(option);
    if (values.empty())
        return std::nullopt;
    return values.back();
}

std::optional<CommandArguments> ReadCommandArguments(const std::vector<std::string> &args,
                                                     const CommandRules &rules)
{
    CommandArguments read;
    // A declared name is matched before the look is consulted, so a declared "-o" is an option
    // even under DoubleDash.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        const auto rule = std::find_if(rules.options.begin(), rules.options.end(),
                                       [&arg](const OptionRule &r) { return r.name == arg; });
        if (rule == rules.options.end()) {
            if (ReadsAsOption(arg, rules.look))
                return std::nullopt;
            read.positionals.push_back(arg);
            continue;
        }
        // Has sees the map entry made on the first appearance below, so a second appearance of a
        // once option fails.
        if (rule->once && read.Has(arg))
            return std::nullopt;
        // The entry is made even for options taking Nothing, which is what makes Has true for
        // plain flags.
        std::vector<std::string> &values = read.options[arg];
        switch (rule->takes) {
        case OptionTakes::Nothing:
            break;
        case OptionTakes::Value:
            // The next argument is taken whatever it looks like, so "--count -3" gives "-3"; a
            // missing value or one outside the choices fails.
            if (i + 1 == args.size() || !Accepts(*rule, args[i + 1]))
                return std::nullopt;
            values.push_back(args[++i]);
            break;
        case OptionTakes::ValuesUpToOption:
            // Stops at the next argument that reads as an option, declared or not; an option given
            // no values still counts as given.
            while (i + 1 < args.size() && !ReadsAsOption(args[i + 1], rules.look))
                values.push_back(args[++i]);
            break;
        }
    }
    // The positional count is checked only after every argument is read.
    if (read.positionals.size() < rules.minPositionals ||
        read.positionals.size() > rules.maxPositionals)
        return std::nullopt;
    return read;
}
