#include "ui/folder_chooser.h"

#include <QFileDialog>

FolderChooser systemFolderChooser()
{
    return [](QWidget *parent, const QString &title, const QString &startFolder,
              std::function<void(const QString &folder)> chosen) {
        auto *dialog = new QFileDialog(parent, title, startFolder);
        dialog->setObjectName(QStringLiteral("folderChooser"));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                         [chosen = std::move(chosen)](const QString &folder) { chosen(folder); });
        dialog->open();
    };
}
