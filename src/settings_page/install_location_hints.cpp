/*
 * Turns the text of two directory fields into short hints about what stands on the disk there.
 * Each edit builds a small closure from the current text and passes it to a PathHint, which gets
 * the hint's words by calling it. The server's hint depends on both fields, since an empty install
 * directory falls back on the command path.
 */
#include "settings_page/install_location_hints.h"

#include "server/server_command_line.h"
#include "server/steamcmd_command_line.h"
#include "platform/native_path.h"
#include "ui/directory_field.h"
#include "ui/path_hint.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>

namespace {

bool fileExists(const std::string &path) { return QFileInfo(nativePath(path)).isFile(); }

}  // namespace

QString steamCmdDirectoryHint(const std::string &commandPathText)
{
    return fileExists(steamCmdExecutable(steamCmdDirectory(commandPathText)))
               ? QCoreApplication::translate("InstallLocationHints", "steamcmd.exe found")
               : QCoreApplication::translate("InstallLocationHints", "SteamCMD will be downloaded here");
}

QString serverDirectoryHint(const std::string &installDir)
{
    return fileExists(serverExecutable(installDir))
               ? QCoreApplication::translate("InstallLocationHints", "server installed (build found)")
               : QCoreApplication::translate("InstallLocationHints", "no server here yet");
}

void showInstallLocationHints(DirectoryField &commandPath, DirectoryField &installDir)
{
    QLineEdit *commandPathEdit = commandPath.lineEdit();
    QLineEdit *installDirEdit = installDir.lineEdit();
    PathHint *steamCmdHint = commandPath.hint();
    PathHint *serverHint = installDir.hint();
    // Two steps: the outer lambda reads the field when a look is requested, and the closure it
    // returns holds a copy of that text. The look therefore describes the text as it was at the
    // request and touches no widget when it runs.
    const auto steamCmdLook = [commandPathEdit] {
        return [text = commandPathEdit->text().toStdString()] { return steamCmdDirectoryHint(text); };
    };
    const auto serverLook = [commandPathEdit, installDirEdit] {
        return [dir = effectiveInstallDir(installDirEdit->text().toStdString(),
                                          commandPathEdit->text().toStdString())] { return serverDirectoryHint(dir); };
    };

    // Setting a field's text (loading, clearing, the folder picker) counts as an edit too.
    QObject::connect(commandPathEdit, &QLineEdit::textChanged, steamCmdHint,
                     [=] { steamCmdHint->request(steamCmdLook()); });
    // With the install directory empty, a new command path moves the server's directory too, so
    // both hints are looked up again. With a directory entered there, the command path does not
    // matter to this hint and the lookup is spared.
    QObject::connect(commandPathEdit, &QLineEdit::textChanged, serverHint, [=] {
        if (installDirEdit->text().isEmpty())
            serverHint->request(serverLook());
    });
    QObject::connect(installDirEdit, &QLineEdit::textChanged, serverHint, [=] { serverHint->request(serverLook()); });
    // The connections report later edits only, so the text already in the fields gets its first
    // look here.
    steamCmdHint->requestNow(steamCmdLook());
    serverHint->requestNow(serverLook());
}
