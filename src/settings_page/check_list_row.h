#pragma once

#include <QWidget>

class QCheckBox;

// A list row with a check box at its start and a title after it. The check box
// works as usual; a click anywhere else on the row is reported as `activated`.
class CheckListRow final : public QWidget {
    Q_OBJECT

public:
    explicit CheckListRow(const QString &title, QWidget *parent = nullptr);

    QCheckBox *checkBox() const { return m_checkBox; }

signals:
    void activated();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QCheckBox *m_checkBox;
};
