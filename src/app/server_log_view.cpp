#include "app/server_log_view.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The newest lines are what one follows; older ones go, so a log of hours costs no more than this.
constexpr int kKeptLines = 2000;
// New lines are shown ten times a second at most, this many each time: a log
// that grows faster than anyone reads is shown by its newest lines.
constexpr int kShowIntervalMs = 100;
constexpr int kLinesPerShow = 500;
// And at most this much text: a log of endless lines must not hold the window
// up while it is laid out.
constexpr qsizetype kBytesPerShow = 64 * 1024;

// The last `count` lines of `lines` (each ended by a line break).
QByteArray lastLines(const QByteArray &lines, int count)
{
    qsizetype at = lines.size() - 1;
    for (int seen = 0; at > 0; --at) {
        if (lines[at - 1] == '\n' && ++seen == count)
            return lines.sliced(at);
    }
    return lines;
}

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

    // Started by the lines that arrive, so that a quiet log wakes nothing.
    auto *show = new QTimer(this);
    show->setSingleShot(true);
    show->setInterval(kShowIntervalMs);
    connect(show, &QTimer::timeout, this, &ServerLogView::showPending);

    auto *follower = new LogFollower(logPath, std::move(from), this);
    connect(follower, &LogFollower::linesArrived, this, [this, show](const QByteArray &lines) {
        if (!show->isActive())
            show->start();
        m_pending += lines;
        // Lines that would scroll out of the kept ones at once are never shown.
        if (m_pending.size() > 1024 * 1024)
            m_pending = lastLines(m_pending, kKeptLines);
    });
    follower->start();
}

void ServerLogView::showPending()
{
    if (m_pending.isEmpty())
        return;
    QByteArray lines = lastLines(m_pending, kLinesPerShow);
    if (lines.size() > kBytesPerShow) {
        // The newest whole lines that fit, or the end of the newest line when none does.
        const QByteArray newest = lines.right(kBytesPerShow);
        const qsizetype lineStart = newest.indexOf('\n');
        lines = lineStart >= 0 && lineStart + 1 < newest.size() ? newest.sliced(lineStart + 1) : newest;
    }
    const qsizetype skipped = m_pending.count('\n') - lines.count('\n');
    m_pending.clear();
    if (skipped > 0)
        m_text->appendPlainText(tr("[%1 lines skipped]").arg(skipped));
    // The log is the server's own text: shown as UTF-8, broken bytes replaced.
    QString text = QString::fromUtf8(lines);
    text.chop(1);
    m_text->appendPlainText(text);
}

QString ServerLogView::text() const { return m_text->toPlainText(); }
