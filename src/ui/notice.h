#pragma once

#include <QLabel>

#include <chrono>

// A brief notice at the bottom of a screen that goes away by itself. It is a
// child of the screen, so it goes with the screen; a new notice replaces the
// one still shown.
class Notice final : public QLabel {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kDefaultDuration{3000};

    static Notice *show(QWidget *screen, const QString &text, std::chrono::milliseconds duration = kDefaultDuration);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Notice(QWidget *screen, const QString &text);
    void placeAtBottom();
};
