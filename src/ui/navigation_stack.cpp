#include "ui/navigation_stack.h"

#include <QStackedLayout>

NavigationStack::NavigationStack(QWidget *parent) : QWidget(parent), m_layout(new QStackedLayout(this)) {}

void NavigationStack::registerRoute(const QString &name, ScreenFactory factory) { m_routes[name] = std::move(factory); }

void NavigationStack::push(QWidget *screen)
{
    m_layout->setCurrentIndex(m_layout->addWidget(screen));
    screen->setFocus();
}

void NavigationStack::pushNamed(const QString &route) { push(create(route)); }

void NavigationStack::replace(QWidget *screen)
{
    QWidget *old = top();
    push(screen);
    if (old) {
        m_layout->removeWidget(old);
        old->deleteLater();
    }
}

void NavigationStack::replaceNamed(const QString &route) { replace(create(route)); }

void NavigationStack::pop()
{
    if (!canPop())
        return;
    QWidget *old = top();
    m_layout->removeWidget(old);
    old->deleteLater();
    m_layout->setCurrentIndex(m_layout->count() - 1);
}

bool NavigationStack::canPop() const { return m_layout->count() > 1; }

QWidget *NavigationStack::top() const { return m_layout->count() ? m_layout->widget(m_layout->count() - 1) : nullptr; }

QList<QWidget *> NavigationStack::screens() const
{
    QList<QWidget *> result;
    for (int i = 0; i < m_layout->count(); ++i)
        result.append(m_layout->widget(i));
    return result;
}

NavigationStack *NavigationStack::of(const QWidget *widget)
{
    for (QWidget *parent = widget ? widget->parentWidget() : nullptr; parent; parent = parent->parentWidget()) {
        if (auto *stack = qobject_cast<NavigationStack *>(parent))
            return stack;
    }
    return nullptr;
}

QWidget *NavigationStack::create(const QString &route) const
{
    const auto it = m_routes.find(route);
    Q_ASSERT_X(it != m_routes.end(), "NavigationStack", "unknown route");
    return it->second();
}
