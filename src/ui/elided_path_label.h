#pragma once

#include <QLabel>

// A path in one line: cut in the middle with "…" when it is wider than the
// space it has, whole in its tooltip. However long the path, it never widens
// the window.
class ElidedPathLabel final : public QLabel {
    Q_OBJECT

public:
    explicit ElidedPathLabel(QWidget *parent = nullptr);

    void setPath(const QString &path);
    QString path() const { return m_path; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void elide();

    QString m_path;
};
