/*
 * Lays out a screen's top bar from left to right: the optional back button, the title, a stretch,
 * then the actions in the order they are added. The back button stays null when it is hidden.
 */
#include "ui/title_bar.h"

#include "ui/navigation_stack.h"
#include "ui/standard_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

TitleBar::TitleBar(const QString &title, Back back, QWidget *parent) : QWidget(parent), m_layout(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("titleBar"));
    m_layout->setContentsMargins(8, 8, 8, 8);

    if (back == Back::Shown) {
        m_back = new QToolButton(this);
        m_back->setObjectName(QStringLiteral("backButton"));
        m_back->setIcon(standardIcon(*this, QStyle::SP_ArrowBack));
        m_back->setToolTip(tr("Back"));
        m_back->setAutoRaise(true);
        connect(m_back, &QToolButton::clicked, this, [this] {
            // Looked up at the click, as the bar is built before its screen has to be in a stack.
            if (NavigationStack *stack = NavigationStack::of(this))
                stack->pop();
        });
        m_layout->addWidget(m_back);
    }

    auto *label = new QLabel(title, this);
    label->setObjectName(QStringLiteral("title"));
    QFont font = label->font();
    font.setPointSize(16);
    label->setFont(font);
    m_layout->addWidget(label);
    // Takes up the spare width, which pushes later widgets to the end.
    m_layout->addStretch();
}

void TitleBar::addAction(QWidget *action) { m_layout->addWidget(action); }
