/*
 * Moves key lines by reading both files into memory, editing them there, backing both up and then
 * writing both. Nothing on disk changes until both texts have been read and decoded. The helpers
 * turn a failure into translated words that name the file, and the first such text ends the move.
 */
#include "ini_file/key_line_move.h"

#include "ini_file/file_text_encoding.h"
#include "ini_file/ini_lines.h"
#include "ini_file/settings_backups.h"
#include "platform/file_writing.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>

namespace {

// The encoding found on reading travels with the text, so that the file is written back in the
// same one; a missing file starts as UTF-8.
struct FileText {
    std::string utf8;
    FileTextEncoding encoding = FileTextEncoding::Utf8;
};

// The file's text, empty for a missing file; the words of the failure otherwise.
std::optional<FileText> readText(const QString &path, QString &error)
{
    if (!QFileInfo::exists(path))
        return FileText{};
    QFile file(path);
    // Cleared so that a value left by an earlier call is not taken for the reason of this failure.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        error = QCoreApplication::translate("KeyLineMove", "%1 cannot be read: %2")
                    .arg(QFileInfo(path).fileName(), fileFailureReason(file, errno));
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    std::optional<DecodedFileText> decoded =
        decodeFileText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!decoded) {
        error =
            QCoreApplication::translate("KeyLineMove", "%1 is not valid UTF-16 text").arg(QFileInfo(path).fileName());
        return std::nullopt;
    }
    return FileText{std::move(decoded->utf8), decoded->encoding};
}

QString write(const QString &path, const FileText &text)
{
    const std::string bytes = encodeFileText(text.utf8, text.encoding);
    if (const Result<Done> written = writeWholeFile(path, QByteArrayView(bytes.data(), qsizetype(bytes.size())));
        !written)
        return QCoreApplication::translate("KeyLineMove", "%1 cannot be written: %2")
            .arg(QFileInfo(path).fileName(), written.failure().reason);
    return {};
}

}  // namespace

QString moveKeyLines(const KeyLineMove &move, const QDateTime &now)
{
    QString error;
    std::optional<FileText> from = readText(move.fromPath, error);
    if (!from)
        return error;
    std::optional<FileText> to = readText(move.toPath, error);
    if (!to)
        return error;

    IniLines source = IniLines::fromText(from->utf8);
    IniLines target = IniLines::fromText(to->utf8);
    // Keys go over in the order of `keys`; both edits stay in memory until the backups are made.
    for (const std::string &key : move.keys)
        target.appendLines(move.toSection, source.takeLines(move.fromSection, key));
    from->utf8 = source.text();
    to->utf8 = target.text();

    // Both backups come before the first write, so a failed one stops the move with both files
    // unchanged. A target that does not exist yet passes.
    for (const QString &path : {move.toPath, move.fromPath}) {
        error = SettingsBackups::backUp(path, now);
        if (!error.isEmpty())
            return QCoreApplication::translate("KeyLineMove", "no backup of %1 could be kept: %2")
                .arg(QFileInfo(path).fileName(), error);
    }
    error = write(move.toPath, *to);
    if (!error.isEmpty())
        return error;
    // Reached only once the target has been written. An empty text from here is the success of the
    // whole move.
    return write(move.fromPath, *from);
}
