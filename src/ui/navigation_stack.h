#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <map>

class QStackedLayout;

// A stack of screens of which only the top one is shown. Screens are created
// directly or through a registered route name; a screen that leaves the stack
// is deleted.
class NavigationStack final : public QWidget {
    Q_OBJECT

public:
    using ScreenFactory = std::function<QWidget *()>;

    explicit NavigationStack(QWidget *parent = nullptr);

    void registerRoute(const QString &name, ScreenFactory factory);

    void push(QWidget *screen);
    void pushNamed(const QString &route);
    // Replaces the top screen with `screen`; the one below stays.
    void replace(QWidget *screen);
    void replaceNamed(const QString &route);
    void pop();

    bool canPop() const;
    QWidget *top() const;
    QList<QWidget *> screens() const;

    // The stack that `widget` is shown in, or nullptr.
    static NavigationStack *of(const QWidget *widget);

private:
    QWidget *create(const QString &route) const;

    QStackedLayout *m_layout;
    std::map<QString, ScreenFactory> m_routes;
};
