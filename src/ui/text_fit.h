#pragma once

class QLineEdit;
class QString;

// Makes `field` at least wide enough to show `text` whole (a placeholder, or
// the longest value it is given): a form whose fields stay at their size hint
// would otherwise cut it.
void fitWidthToText(QLineEdit &field, const QString &text);

// As fitWidthToText, for the field's own placeholder.
void fitWidthToPlaceholder(QLineEdit &field);
