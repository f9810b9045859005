#pragma once

#include <QMainWindow>

class NavigationStack;

// The application's window: a navigation stack whose route "/" is a new home screen.
class MyApp final : public QMainWindow {
    Q_OBJECT

public:
    explicit MyApp(QWidget *parent = nullptr);

    NavigationStack &navigation() const { return *m_navigation; }

private:
    NavigationStack *m_navigation;
};
