#include "app/console_panel.h"

#include "console/console_lines.h"
#include "app/console_view.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// Starts in the user's Documents: a bare name would start in the working
// folder, which for a program started from its shortcut is its own.
QString chooseWithSystemDialog(QWidget *parent)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileDialog::getSaveFileName(parent, ConsolePanel::tr("Save Console Output"),
                                        QDir(documents).filePath(QStringLiteral("console.txt")),
                                        ConsolePanel::tr("Text files (*.txt);;All files (*)"));
}

}  // namespace

ConsolePanel::ConsolePanel(ConsoleLines &lines, QWidget *parent)
    : QWidget(parent), m_lines(lines), m_view(new ConsoleView(lines, this)), m_chooseFile(chooseWithSystemDialog)
{
    auto *close = new QPushButton(tr("Close Console"), this);
    auto *clear = new QPushButton(tr("Clear"), this);
    clear->setObjectName(QStringLiteral("clearConsoleButton"));
    auto *save = new QPushButton(tr("Save as…"), this);
    save->setObjectName(QStringLiteral("saveConsoleButton"));

    auto *extras = new QWidget(this);
    auto *extrasLayout = new QHBoxLayout(extras);
    extrasLayout->setContentsMargins(0, 0, 0, 0);
    extrasLayout->addWidget(clear);
    extrasLayout->addWidget(save);
    // An empty counterweight as wide as the buttons on the right keeps "Close Console" centred.
    auto *counterweight = new QWidget(this);
    counterweight->setFixedWidth(extras->sizeHint().width());
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(counterweight);
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addStretch();
    buttons->addWidget(extras);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_view, 1);

    connect(close, &QPushButton::clicked, this, &ConsolePanel::closeRequested);
    connect(clear, &QPushButton::clicked, this, [this] { m_lines.clear(); });
    connect(save, &QPushButton::clicked, this, &ConsolePanel::saveAs);
}

void ConsolePanel::saveAs()
{
    const QString path = m_chooseFile(this);
    if (path.isEmpty())
        return;
    // The file appears only whole; a half-written save leaves what was there before.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Text) && m_lines.writeRows(file) && file.commit())
        return;
    const QString reason = file.errorString().isEmpty() ? tr("the file could not be written") : file.errorString();
    m_lines.append(tr("Error: The console could not be saved to %1: %2").arg(path, reason));
}
