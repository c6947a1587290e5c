/*
 * Writes one CSV row and reads CSV text back into rows of cells. CsvLine quotes each cell through
 * QuotedIfNeeded. ReadCsv runs a one-shot CsvReader that walks the text byte by byte, builds the
 * current cell in m_cell and the current row in m_row, and moves them on at each comma and line
 * break. The first malformed byte ends reading with an error that names the row.
 */
#include "Csv.h"

#include "Messages.h"

namespace {

// A cell with no comma, quote, CR or LF goes out unchanged; otherwise it is wrapped in quotes and
// each quote doubled, so a"b becomes "a""b".
std::string QuotedIfNeeded(const std::string &cell)
{
    if (cell.find_first_of(",\"\r\n") == std::string::npos)
        return cell;
    std::string quoted = "\"";
    for (char c : cell) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

class CsvReader {
public:
    CsvReader(std::string_view text, std::size_t maxRows) : m_text(text), m_maxRows(maxRows) {}

    std::optional<std::vector<CsvRow>> Read(std::string &error)
    {
        // Reading stops once maxRows + 1 rows are held, so with maxRows 2 a longer text gives 3
        // rows and the caller can tell.
        while (m_at < m_text.size() && m_rows.size() <= m_maxRows) {
            const char c = m_text[m_at];
            if (c == '"' && m_cell.empty()) {
                if (!ReadQuotedCell(error))
                    return std::nullopt;
            } else if (c == '"') {
                error = Where() + Tr("a quote inside an unquoted cell");
                return std::nullopt;
            } else if (c == ',') {
                EndCell();
                ++m_at;
            } else if (c == '\r' || c == '\n') {
                EndRow();
                // CRLF counts as one break, a lone CR or LF as one each, so "a\r\rb" gives rows a
                // and b with the empty line between them skipped.
                m_at += (c == '\r' && m_at + 1 < m_text.size() && m_text[m_at + 1] == '\n') ? 2 : 1;
            } else {
                m_cell += c;
                ++m_at;
            }
        }
        if ((!m_cell.empty() || !m_row.empty()) && m_rows.size() <= m_maxRows)
            EndRow();
        return std::move(m_rows);
    }

private:
    // Runs to the quote that is not doubled; a comma or a line break must follow it.
    bool ReadQuotedCell(std::string &error)
    {
        for (++m_at;; ++m_at) {
            if (m_at >= m_text.size()) {
                error = Where() + Tr("a quoted cell is not closed");
                return false;
            }
            if (m_text[m_at] != '"') {
                m_cell += m_text[m_at];
            } else if (m_at + 1 < m_text.size() && m_text[m_at + 1] == '"') {
                m_cell += '"';
                ++m_at;
            } else {
                break;
            }
        }
        ++m_at;
        // The closing quote must be followed by a comma, a line break or the end of the text; "a"b
        // is refused.
        if (m_at < m_text.size() && m_text.find_first_of(",\r\n", m_at) != m_at) {
            error = Where() + Tr("text after a quoted cell");
            return false;
        }
        return true;
    }

    void EndCell()
    {
        m_row.push_back(std::move(m_cell));
        m_cell.clear();
    }

    void EndRow()
    {
        EndCell();
        // A row of one empty cell is a blank line and is dropped, so a line holding only "" yields
        // no row either.
        if (!(m_row.size() == 1 && m_row.front().empty()))
            m_rows.push_back(std::move(m_row));
        m_row.clear();
    }

    // Counts only the rows kept so far, so skipped blank lines do not add to the number.
    std::string Where() const { return Tr("row %1", {std::to_string(m_rows.size() + 1)}) + ": "; }

    std::string_view m_text;
    std::size_t m_maxRows;
    std::size_t m_at = 0;
    std::string m_cell;
    CsvRow m_row;
    std::vector<CsvRow> m_rows;
};

} // namespace

std::string CsvLine(const CsvRow &cells)
{
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line += ',';
        line += QuotedIfNeeded(cells[i]);
    }
    return line + "\r\n";
}

std::optional<std::vector<CsvRow>> ReadCsv(std::string_view text, std::string &error,
                                           std::size_t maxRows)
{
    return CsvReader(text, maxRows).Read(error);
}
