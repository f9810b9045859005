#include "ui/guard_banner.h"

#include "ui/selectable_wrapped_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kWarningPrefix = QStringLiteral("warning:");

}  // namespace

GuardBanner::GuardBanner(QWidget *parent) : QFrame(parent), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("guardBanner"));
    setStyleSheet(QStringLiteral("#guardBanner { background: #fff4e5; border-bottom: 1px solid #f0c36d; }"));
    m_layout->setContentsMargins(16, 8, 16, 8);
    m_layout->setSpacing(6);
    hide();
}

void GuardBanner::showWarning(const QString &id, const QString &text, const std::vector<Action> &actions)
{
    QWidget *old = warning(id);
    auto *row = new QWidget(this);
    row->setObjectName(kWarningPrefix + id);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *message = new SelectableWrappedLabel(text, row);
    message->setObjectName(QStringLiteral("text"));
    layout->addWidget(message, 1);
    for (const Action &action : actions) {
        auto *button = new QPushButton(action.text, row);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, action.run);
        layout->addWidget(button);
    }

    if (old) {
        // The layout hands the replaced item back to us.
        delete m_layout->replaceWidget(old, row);
        // Later: the press of one of its buttons may have led here.
        old->setObjectName(QString());
        old->hide();
        old->deleteLater();
    } else {
        m_layout->addWidget(row);
    }
    show();
}

void GuardBanner::clearWarning(const QString &id)
{
    QWidget *old = warning(id);
    if (!old)
        return;
    m_layout->removeWidget(old);
    old->setObjectName(QString());
    old->hide();
    old->deleteLater();
    if (m_layout->count() == 0)
        hide();
}

bool GuardBanner::hasWarning(const QString &id) const { return warning(id) != nullptr; }

QString GuardBanner::warningText(const QString &id) const
{
    const QWidget *row = warning(id);
    return row ? row->findChild<QLabel *>(QStringLiteral("text"))->text() : QString();
}

QPushButton *GuardBanner::actionButton(const QString &id, const QString &text) const
{
    const QWidget *row = warning(id);
    if (!row)
        return nullptr;
    for (QPushButton *button : row->findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

QWidget *GuardBanner::warning(const QString &id) const
{
    return findChild<QWidget *>(kWarningPrefix + id, Qt::FindDirectChildrenOnly);
}
