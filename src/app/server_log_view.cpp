#include "app/server_log_view.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// The newest lines are what one follows; older ones go, so a log of hours costs no more than this.
constexpr int kKeptLines = 5000;

}  // namespace

ServerLogView::ServerLogView(const QString &title, const QString &logPath, FilePosition from, QWidget *parent)
    : QDialog(parent), m_text(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("serverLogView"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Window);
    setWindowTitle(title);
    resize(800, 500);
    m_text->setReadOnly(true);
    m_text->setMaximumBlockCount(kKeptLines);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);

    auto *follower = new LogFollower(logPath, std::move(from), this);
    connect(follower, &LogFollower::linesArrived, this, [this](const QByteArray &lines) {
        // The log is the server's own text: shown as UTF-8, broken bytes replaced.
        QString text = QString::fromUtf8(lines);
        text.chop(1);
        m_text->appendPlainText(text);
    });
    follower->start();
}

QString ServerLogView::text() const
{
    return m_text->toPlainText();
}
