#pragma once

// What every document has besides its data: the path it was last opened from or saved to,
// the title shown in the caption, and whether it holds unsaved changes. Every change of the
// title is signalled, so the frame's caption follows it from one place.

#include <QObject>
#include <QString>

class DocumentBase : public QObject {
    Q_OBJECT
public:
    const QString &PathName() const { return m_pathName; }
    const QString &Title() const { return m_title; }
    void SetTitle(const QString &title);
    bool IsModified() const { return m_modified; }
    // Says ModifiedChanged when the flag changes.
    void SetModifiedFlag(bool modified = true);

    // The document now belongs to the file at the absolute `path`: the title becomes its file
    // title, and the path is announced for the recent-file list.
    void SetPathName(const QString &path);

    // A new, untitled document: path emptied, modified flag cleared.
    bool OnNewDocument();

signals:
    void TitleChanged();
    void ModifiedChanged(bool modified);
    void PathNameSet(const QString &path);

private:
    QString m_pathName;
    QString m_title;
    bool m_modified = false;
};

// The name a path has in captions and questions: its file name, extension included, as Linux
// file managers show it.
QString FileTitle(const QString &path);
