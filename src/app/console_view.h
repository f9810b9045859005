#pragma once

#include <QListView>

// The console panel: green monospaced text on black, one row per line of
// text. Rows are laid out only when in view; selected rows copy with the
// platform's copy shortcut or the context menu.
class ConsoleView final : public QListView {
    Q_OBJECT

public:
    explicit ConsoleView(QWidget *parent = nullptr);

    void copySelection() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
