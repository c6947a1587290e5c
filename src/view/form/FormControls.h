#pragma once

// Builds the controls of the form template on a widget: each at its dialog-unit rectangle,
// with the look and behaviour its style asks for, tab stops chained in template order and
// earlier controls stacked above later ones.

#include <QWidget>

#include <functional>
#include <map>

class DialogUnits;

// Makes the widget of a control number that needs one of the view's own; null for the rest.
using OwnControlFactory = std::function<QWidget *(int id, QWidget *form)>;

// Returns the controls that have a number, by number.
std::map<int, QWidget *> CreateFormControls(QWidget *form, const DialogUnits &units,
                                            const OwnControlFactory &ownControl);
