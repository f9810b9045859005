#include "app/my_app.h"

#include "app/home_page.h"
#include "ui/navigation_stack.h"

#include <QLocale>

MyApp::MyApp(QWidget *parent) : QMainWindow(parent), m_navigation(new NavigationStack(this))
{
    setWindowTitle(QStringLiteral("Harbrix"));
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    resize(900, 640);
    setCentralWidget(m_navigation);
    m_navigation->registerRoute(QStringLiteral("/"), [] { return new MyHomePage; });
    m_navigation->pushNamed(QStringLiteral("/"));
}
