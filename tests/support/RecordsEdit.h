#pragma once

// A test's set-up changes the document's records as a file read elsewhere would bring them:
// `RecordsEdit(document)->m_name[1] = "second";` changes a copy of the records, which the
// document takes in place of its own at the end of the statement.

#include "CKorlavoDoc.h"

class RecordsEdit {
public:
    explicit RecordsEdit(CKorlavoDoc &document)
        : m_document(document), m_records(document.Records())
    {}
    ~RecordsEdit() { m_document.LoadRecords(m_records); }
    RecordsEdit(const RecordsEdit &) = delete;
    RecordsEdit &operator=(const RecordsEdit &) = delete;

    ReelRecordTable *operator->() { return &m_records; }

private:
    CKorlavoDoc &m_document;
    ReelRecordTable m_records;
};
