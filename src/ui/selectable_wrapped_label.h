#pragma once

#include <QLabel>

#include <map>
#include <optional>

// A label of several lines whose text the host can select and copy. QLabel
// lays such text out as a whole document for every size a layout asks of it,
// and a layout asks many times while a screen opens; the answers are kept
// until the font, the style or the margins change. Its text, word wrap and
// indent are set once, when it is made.
class SelectableWrappedLabel final : public QLabel {
    Q_OBJECT

public:
    SelectableWrappedLabel(const QString &text, QWidget *parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;

private:
    mutable std::optional<QSize> m_sizeHint;
    mutable std::optional<QSize> m_minimumSizeHint;
    mutable std::map<int, int> m_heightForWidth;
};
