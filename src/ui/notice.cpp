/*
 * Lays a text label over the lower edge of a widget, deletes it after a set time, and watches that
 * widget's resizes to place the label again.
 */
#include "ui/notice.h"

#include <QEvent>
#include <QTimer>

namespace {

constexpr int kBottomMargin = 24;

}  // namespace

Notice *Notice::show(QWidget *screen, const QString &text, std::chrono::milliseconds duration)
{
    // findChildren fills a list of its own, so deleting children inside the loop does not disturb
    // it.
    for (Notice *shown : screen->findChildren<Notice *>(Qt::FindDirectChildrenOnly))
        delete shown;
    auto *notice = new Notice(screen, text);
    // The notice is the timer's context: if a newer notice deletes it first, the shot is dropped
    // with it.
    QTimer::singleShot(duration, notice, &QObject::deleteLater);
    return notice;
}

Notice::Notice(QWidget *screen, const QString &text) : QLabel(text, screen)
{
    setObjectName(QStringLiteral("notice"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAlignment(Qt::AlignCenter);
    setStyleSheet(QStringLiteral("background-color: rgba(40, 40, 40, 230); color: white;"
                                 "border-radius: 6px; padding: 10px 18px;"));
    screen->installEventFilter(this);
    placeAtBottom();
    raise();
    QLabel::show();
}

bool Notice::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        placeAtBottom();
    return false;
}

void Notice::placeAtBottom()
{
    const QWidget *screen = parentWidget();
    // With a screen 400 wide, 352 is available; a 500 wide text wraps to 352 and starts at x = 24.
    const int available = std::max(screen->width() - 2 * kBottomMargin, 0);
    // One line when it fits, else wrapped to the screen's width.
    setWordWrap(false);
    if (sizeHint().width() <= available) {
        resize(sizeHint());
    } else {
        setWordWrap(true);
        resize(available, heightForWidth(available));
    }
    move((screen->width() - this->width()) / 2, screen->height() - height() - kBottomMargin);
}
