#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class ConsoleLines;
class ConsoleView;

// The home screen's console area: "Close Console" centred above the console view,
// with "Clear" and "Save as…" beside it.
class ConsolePanel final : public QWidget {
    Q_OBJECT

public:
    // Asks where to save the console's text; an empty answer saves nothing.
    using SaveFileChooser = std::function<QString(QWidget *parent)>;

    explicit ConsolePanel(ConsoleLines &lines, QWidget *parent = nullptr);

    ConsoleView *view() const { return m_view; }
    // Replaces the system's save dialog.
    void setSaveFileChooser(SaveFileChooser chooser) { m_chooseFile = std::move(chooser); }

signals:
    void closeRequested();

private:
    void saveAs();

    ConsoleLines &m_lines;
    ConsoleView *m_view;
    SaveFileChooser m_chooseFile;
};
