#pragma once

#include <QList>

class QFormLayout;

// Gives the labels of `forms` the width of the widest, so that the fields of
// forms placed one under another (each group of a screen builds its own)
// start on one line rather than each form's own.
void alignFormLabels(const QList<QFormLayout *> &forms);
