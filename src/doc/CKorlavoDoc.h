#pragma once

// The one document: the reel record table with the document's path, title and modified flag.
// Created at start-up and kept until exit; File > New and File > Open reuse it.

#include "DocumentBase.h"
#include "ReelRecordTable.h"

class CKorlavoDoc : public DocumentBase, public ReelRecordTable {};
