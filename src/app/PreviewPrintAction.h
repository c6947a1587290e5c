#pragma once

// Qt's print preview prints through its own print dialog straight onto the printer, past the
// scheduler's answer: a refusing or stopped queue would go untold. Its print button is taken
// over instead: it closes the preview, and the caller prints as its print command does.

class QPrintPreviewDialog;

// Runs the preview; true when its print button was pressed.
bool RunPreviewPrintingOurselves(QPrintPreviewDialog &preview);
