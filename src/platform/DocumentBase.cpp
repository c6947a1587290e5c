/*
 * Holds a document's path, title and modified flag, signalling each change; a new path also makes
 * the title its file name.
 */
#include "DocumentBase.h"

#include <QFileInfo>

void DocumentBase::SetTitle(const QString &title)
{
    m_title = title;
    emit TitleChanged();
}

void DocumentBase::SetPathName(const QString &path)
{
    // Stored first, so TitleChanged handlers already read the new path.
    m_pathName = path;
    SetTitle(FileTitle(path));
    emit PathNameSet(path);
}

void DocumentBase::SetModifiedFlag(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit ModifiedChanged(modified);
}

bool DocumentBase::OnNewDocument()
{
    m_pathName.clear();
    SetModifiedFlag(false);
    return true;
}

QString FileTitle(const QString &path)
{
    return QFileInfo(path).fileName();
}
