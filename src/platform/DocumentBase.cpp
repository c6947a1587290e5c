#include "DocumentBase.h"

bool DocumentBase::OnNewDocument()
{
    m_pathName.clear();
    m_modified = false;
    return true;
}
