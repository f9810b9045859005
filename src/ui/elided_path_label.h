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
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void measurePath();
    void elide();

    QString m_path;
    // Measured once for each path, font and shown text: a label whose text can
    // be selected lays it out as a rich text document each time its size hint
    // is asked for, which costs many times these measures.
    int m_pathWidth = 0;
    int m_shownHeight = 0;
};
