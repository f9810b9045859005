#pragma once

#include <QWidget>

class QHBoxLayout;
class QToolButton;

// The bar at the top of a screen: an optional back control that leaves the
// screen, the title, and actions at its end.
class TitleBar final : public QWidget {
    Q_OBJECT

public:
    enum class Back { Hidden, Shown };

    TitleBar(const QString &title, Back back, QWidget *parent = nullptr);

    // Adds `action` at the end of the bar.
    void addAction(QWidget *action);

    QToolButton *backButton() const { return m_back; }

private:
    QHBoxLayout *m_layout;
    QToolButton *m_back = nullptr;
};
