#pragma once

#include <QLabel>

#include <functional>

class QTimer;

// A short line under a path field that says what is found at the path. Looking
// runs on a worker thread, a moment after the last edit: a path on an unreachable
// network share can take seconds to answer, and typing must not wait for it. Only
// the answer for the latest request is shown.
class PathHint final : public QLabel {
    Q_OBJECT

public:
    // Runs on a worker thread: it may look at the disk, never at widgets.
    using Look = std::function<QString()>;

    explicit PathHint(QWidget *parent = nullptr);

    // Looks again with `look` once the edits pause.
    void request(Look look);
    // Looks with `look` straight away, as for a screen that has just been filled.
    void requestNow(Look look);

signals:
    // The hint shows the answer of the latest request.
    void settled();

private:
    void start();

    QTimer *m_pause;
    Look m_pending;
    quint64 m_generation = 0;
};
