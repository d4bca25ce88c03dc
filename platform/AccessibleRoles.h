#pragma once

#include <QAccessible>

class QWidget;

// Tells screen readers what a widget is when its class alone says nothing
// (a plain widget reads as a "filler"): the window as a window, a drawing
// as a graphic. Set before the widget is first asked about.
void SetAccessibleRole(QWidget *widget, QAccessible::Role role);
