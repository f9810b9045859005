#pragma once

#include <QFrame>
#include <QString>

#include <functional>
#include <vector>

class QPushButton;
class QVBoxLayout;

// The strip above a screen's content where the warnings that guard the user's
// data stand: each one a sentence and the buttons that answer it. Any part of
// the program that has something to guard the screen with shows its own
// warning under an id of its own and clears it when it no longer holds; the
// banner is hidden while it holds no warning. Warnings stand in the order in
// which they were first shown; showing an id again replaces its text and
// buttons in place.
class GuardBanner final : public QFrame {
    Q_OBJECT

public:
    struct Action {
        QString text;
        // Runs when the button is pressed; it may show or clear warnings,
        // this one included.
        std::function<void()> run;
    };

    explicit GuardBanner(QWidget *parent = nullptr);

    void showWarning(const QString &id, const QString &text, const std::vector<Action> &actions = {});
    void clearWarning(const QString &id);

    bool hasWarning(const QString &id) const;
    QString warningText(const QString &id) const;
    // The button of a shown warning with this text, or nullptr.
    QPushButton *actionButton(const QString &id, const QString &text) const;

private:
    QWidget *warning(const QString &id) const;

    QVBoxLayout *m_layout;
};
