#include "game_config/ini_load_failure.h"

#include "game_config/file_text_encoding.h"
#include "game_config/ini_failure_line.h"

#include <QFile>

namespace {

// A failure's own text is short; this bounds one that quotes a line.
constexpr std::size_t kShownMessageCharacters = 200;

}  // namespace

// The line at fault is found by reading the file again, as the error carries
// only the parse's own message.
QString describeIniLoadFailure(const QString &filePath, const QString &error)
{
    const bool parseError = error.startsWith(QLatin1String("Unrecognized line"))
                            || error == QLatin1String("DuplicateSectionError") || error == QLatin1String("ValueError");
    if (parseError) {
        QFile file(filePath);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            const std::optional<DecodedFileText> text = decodeFileText(bytes.toStdString());
            if (const std::optional<std::string> detail = text ? describeParseFailure(text->utf8) : std::nullopt)
                return QString::fromStdString(*detail);
        }
    }
    return QString::fromStdString(shortenedForDisplay(error.toStdString(), kShownMessageCharacters));
}
