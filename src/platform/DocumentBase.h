#pragma once

// What every document has besides its data: the path it was last opened from or saved to,
// the title shown in the caption, and whether it holds unsaved changes.

#include <QString>

class DocumentBase {
public:
    const QString &PathName() const { return m_pathName; }
    const QString &Title() const { return m_title; }
    void SetTitle(const QString &title) { m_title = title; }
    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    // A new, untitled document: path emptied, modified flag cleared.
    bool OnNewDocument();

private:
    QString m_pathName;
    QString m_title;
    bool m_modified = false;
};
