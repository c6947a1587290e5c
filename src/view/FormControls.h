#pragma once

// Builds the controls of the form template on a widget: each at its dialog-unit rectangle,
// with the look and behaviour its style asks for, tab stops chained in template order and
// earlier controls stacked above later ones.

#include <QWidget>

#include <map>

class DialogUnits;

// Returns the controls that have a number, by number.
std::map<int, QWidget *> CreateFormControls(QWidget *form, const DialogUnits &units);
