#pragma once

// A workbook read back by a reader that is not its writer: Debian's openpyxl.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

// Every row of the workbook's one sheet, each cell as "type:value|format" the way openpyxl
// reads it: s for text, n for a number, f for a formula; an empty cell is "-".
inline std::vector<QStringList> WorkbookRows(const QString &path)
{
    // Debian's openpyxl is installed for Debian's Python, whatever python3 comes first on PATH.
    const QString python = "/usr/bin/python3";
    EXPECT_TRUE(QFile::exists(python)) << "setup.sh installs python3-openpyxl";
    const char *script = R"(
import json, sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets
assert len(sheet) == 1
rows = []
for row in sheet[0].iter_rows():
    rows.append(['-' if c.value is None else '%s:%s|%s' % (c.data_type, c.value, c.number_format)
                 for c in row])
print(json.dumps(rows, ensure_ascii=False))
)";
    QProcess process;
    process.start(python, {"-c", script, path});
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    std::vector<QStringList> rows;
    for (const QJsonValue row : QJsonDocument::fromJson(process.readAllStandardOutput()).array()) {
        QStringList cells;
        for (const QJsonValue cell : row.toArray())
            cells << cell.toString();
        rows.push_back(cells);
    }
    return rows;
}
