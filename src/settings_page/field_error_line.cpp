/*
 * Ties a message label to a line edit by signal, so the code that shows a refusal need not hide it
 * again.
 */
#include "settings_page/field_error_line.h"

#include <QLabel>
#include <QLineEdit>

QLabel *fieldErrorLine(const QString &objectName, QLineEdit *field, QWidget *parent)
{
    auto *line = new QLabel(parent);
    line->setObjectName(objectName);
    line->setStyleSheet(QStringLiteral("color: #c62828;"));
    line->setWordWrap(true);
    line->hide();
    // The label is the context object, so the connection ends with either widget.
    QObject::connect(field, &QLineEdit::textChanged, line, &QWidget::hide);
    return line;
}

void refuseEntry(QLabel &line, QWidget &field, const QString &why)
{
    line.setText(why);
    line.show();
    field.setFocus();
}
