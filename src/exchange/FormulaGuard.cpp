/*
 * Adds and removes the one leading "'" that marks a CSV text cell as no formula; NeedsGuard
 * decides both ways by first skipping any "'"s.
 */
#include "FormulaGuard.h"

namespace {

constexpr char kGuard = '\'';

// Whether `text`, after any "'"s it begins with, begins as a formula would.
bool NeedsGuard(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(kGuard);
    if (start == std::string_view::npos)
        return false;
    switch (text[start]) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
        return true;
    default:
        return false;
    }
}

} // namespace

std::string GuardedAgainstFormula(std::string_view text)
{
    // "=1" goes out as "'=1" and "'=1" as "''=1"; WithoutFormulaGuard takes one "'" off each.
    return NeedsGuard(text) ? kGuard + std::string(text) : std::string(text);
}

std::string WithoutFormulaGuard(std::string_view cell)
{
    if (!cell.empty() && cell.front() == kGuard && NeedsGuard(cell))
        cell.remove_prefix(1);
    return std::string(cell);
}
