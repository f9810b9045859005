/*
 * Reads an INI file into two documents and writes it back, with the file work in the background
 * and the handler's own state changed in the completion callbacks. Loads and saves are steps of
 * one queue, and the completion of one starts the next, so those of one handler never overlap.
 * m_diskDigest links them: a successful load or save sets it, and a guarded save compares the file
 * with it. A save needs a loaded file and stores the text in the encoding the load found.
 */
#include "ini_file/ini_handler.h"

#include "ini_file/file_text_encoding.h"
#include "ini_file/ini_failure_line.h"
#include "ini_file/settings_backups.h"
#include "ini_file/utf8_validation.h"
#include "platform/background_work.h"
#include "platform/file_writing.h"
#include "platform/native_path.h"
#include "platform/clock.h"

#include <QFile>
#include <QFileInfo>
#include <QCryptographicHash>
#include <QPointer>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

#include <cerrno>
#include <memory>

namespace {

// What a load hands back from the background. An empty error means success; with an error, load
// ignores the other fields. A file that does not exist leaves everything at its default, so it
// loads as an empty document with an empty digest.
struct LoadOutcome {
    QString error;
    QByteArray digest;
    FileTextEncoding encoding = FileTextEncoding::Utf8;
    IniDocument config;
    IniDocument originalConfig;
    std::string text;
};

// `what` is a text marked for translation in the IniHandler context.
QString failureText(const char *what, const QFileDevice &file, int systemError)
{
    return QStringLiteral("%1: %2").arg(IniHandler::tr(what), fileFailureReason(file, systemError));
}

// Tells whether the file changed on disk since it was read or written here;
// it is compared in memory only. BLAKE2b takes less than half SHA-256's time,
// which the screen waits for as it opens a large file.
QByteArray digestOf(QByteArrayView bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Blake2b_256); }

// The digest of the file as it is now; empty when there is none.
std::optional<QByteArray> digestOnDisk(const QString &path)
{
    if (!QFileInfo::exists(path))
        return QByteArray();
    QFile file(path);
    // Nothing, unlike the empty digest, means that a file is there but cannot be read. A file of
    // no bytes still has a digest of 32 bytes and is not mistaken for a missing one.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return digestOf(bytes);
}

// Works on its arguments alone, as it runs away from the handler's thread.
LoadOutcome readDocuments(const QString &path, const std::vector<std::string> &excludedSections, bool keepText)
{
    LoadOutcome outcome;
    if (!QFileInfo::exists(path))
        return outcome;
    QFile file(path);
    // Cleared so that a value left by an earlier call is not reported as this file's failure.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        outcome.error = failureText(QT_TRANSLATE_NOOP("IniHandler", "it cannot be opened"), file, errno);
        return outcome;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        outcome.error = failureText(QT_TRANSLATE_NOOP("IniHandler", "it cannot be read"), file, errno);
        return outcome;
    }
    // Taken on another of the pool's threads while the text is parsed here:
    // the screen that opens the file waits for both. A digest not started yet
    // when it is asked for is taken on this thread instead.
    const QFuture<QByteArray> digest = QtConcurrent::run([bytes] { return digestOf(bytes); });
    std::optional<DecodedFileText> decoded =
        decodeFileText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // Returning while the digest is still being taken does no harm: its task holds its own
    // reference to the bytes.
    if (!decoded) {
        outcome.error = IniHandler::tr("it is not valid UTF-16 text");
        return outcome;
    }
    outcome.encoding = decoded->encoding;
    // A view into `decoded`, so the string may be moved out only after the parse is done with it.
    const std::string_view text = decoded->utf8;
    if (!isUtf8Text(text)) {
        outcome.error = IniHandler::tr("it is not UTF-8 text");
        return outcome;
    }
    try {
        outcome.originalConfig = IniDocument::parse(text);
        // The original keeps all sections, so that restoreExcludedSections can bring back those
        // erased from this copy.
        outcome.config = outcome.originalConfig;
        for (const std::string &name : excludedSections)
            outcome.config.eraseSection(name);
        if (keepText)
            outcome.text = std::move(decoded->utf8);
    } catch (const IniError &error) {
        outcome.error = QString::fromStdString(describeIniError(error));
    }
    outcome.digest = digest.result();
    return outcome;
}

// Gives an empty text on success. QSaveFile writes to a temporary file and puts it in place on
// commit, so a failure before that leaves the old file whole.
QString writeBytes(const QString &path, const std::string &text)
{
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return failureText(QT_TRANSLATE_NOOP("IniHandler", "the new file cannot be created beside the old one"), file,
                           errno);
    const auto size = static_cast<qint64>(text.size());
    // A short text only fills the file's buffer: a full disk shows when the
    // buffer is written, and commit() would not notice it.
    if (file.write(text.data(), size) != size || !file.flush()) {
        // Taken before cancelWriting, which sets an error of its own and would hide the real
        // reason.
        const QString error = failureText(QT_TRANSLATE_NOOP("IniHandler", "the text cannot be written"), file, errno);
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return failureText(QT_TRANSLATE_NOOP("IniHandler", "the new file cannot replace the old one"), file, errno);
    return {};
}

// Turns an error text, where empty means success, into a Result.
Result<Done> doneUnless(const QString &error)
{
    if (error.isEmpty())
        return Done{};
    return Failure{error};
}

}  // namespace

IniHandler::IniHandler(std::string filePath, QObject *parent)
    : QObject(parent), m_filePath(std::move(filePath)), m_clock(&systemClock())
{
}

// A failed load keeps the documents, digest and encoding of the last good one. `finished` is
// called only while `context` lives; the load itself goes on without it.
void IniHandler::load(std::vector<std::string> excludedSections, QObject *context, Finished finished)
{
    enqueue([this, excludedSections = std::move(excludedSections), context = QPointer<QObject>(context),
             finished = std::move(finished)] {
        runInBackground(
            this,
            [path = nativePath(m_filePath), excludedSections, keepText = m_keepsText] {
                // Gets copies made when the step starts, so the worker never touches the handler.
                return readDocuments(path, excludedSections, keepText);
            },
            [this, context, finished](LoadOutcome outcome) {
                if (outcome.error.isEmpty()) {
                    m_diskDigest = outcome.digest;
                    m_encoding = outcome.encoding;
                    m_config = std::move(outcome.config);
                    m_originalConfig = std::move(outcome.originalConfig);
                    m_text = std::move(outcome.text);
                }
                // `finished` may delete this handler, so its life is checked again before the
                // queue goes on.
                const QPointer<IniHandler> self(this);
                if (context)
                    finished(doneUnless(outcome.error));
                if (self)
                    startNextOperation();
            });
    });
}

void IniHandler::save(QObject *context, Finished finished)
{
    // Without the guards the file is overwritten even if it changed on disk, and the reason alone
    // is enough to pass on.
    saveGuarded({.refuseChangedFile = false, .backUpReplacedFile = false}, context,
                [finished = std::move(finished)](const Result<Done, SaveWhy> &saved) {
                    if (!saved)
                        return finished(Failure{saved.failure().reason});
                    finished(Done{});
                });
}

void IniHandler::saveGuarded(SaveGuards guards, QObject *context, SaveFinished finished)
{
    const QPointer<QObject> guardedContext(context);
    // Tested at the call, not when the step's turn comes. The refusal is still delivered through
    // the event loop, so `finished` does not run before this method has returned.
    if (!isLoaded()) {
        QMetaObject::invokeMethod(
            this,
            [guardedContext, finished = std::move(finished)] {
                if (guardedContext)
                    finished(SaveWhy{SaveFailure::Failed, tr("the file has not been loaded")});
            },
            Qt::QueuedConnection);
        return;
    }
    // Must come before toText, or the excluded sections would be missing from the file. The text
    // is made now, so later edits to m_config are not part of this save.
    restoreExcludedSections();
    // Shared, not copied, on its way to the worker: the text can be large.
    // Written back in the encoding the file had.
    writeGuarded(std::make_shared<const std::string>(encodeFileText(m_config->toText(), m_encoding)), guards, context,
                 std::move(finished));
}

// Writes the text as given: m_config is neither consulted nor changed, and excluded sections are
// not added. The text must be well-formed UTF-8, which encodeFileText relies on for a UTF-16 file.
void IniHandler::saveTextGuarded(const std::string &utf8Text, SaveGuards guards, QObject *context,
                                 SaveFinished finished)
{
    const QPointer<QObject> guardedContext(context);
    if (!isLoaded()) {
        QMetaObject::invokeMethod(
            this,
            [guardedContext, finished = std::move(finished)] {
                if (guardedContext)
                    finished(SaveWhy{SaveFailure::Failed, tr("the file has not been loaded")});
            },
            Qt::QueuedConnection);
        return;
    }
    writeGuarded(std::make_shared<const std::string>(encodeFileText(utf8Text, m_encoding)), guards, context,
                 std::move(finished));
}

void IniHandler::writeGuarded(std::shared_ptr<const std::string> text, SaveGuards guards, QObject *context,
                              SaveFinished finished)
{
    const QPointer<QObject> guardedContext(context);
    // Carries the new digest from the worker to the completion, which reads it only after a
    // successful write.
    auto written = std::make_shared<QByteArray>();
    enqueue([this, guards, text, written, guardedContext, finished = std::move(finished)] {
        // Read when the step starts: an earlier save in the queue may have
        // changed what is on disk.
        const QByteArray expected = m_diskDigest;
        // Read here: the clock is the UI thread's.
        const QDateTime now = m_clock->nowAsDateTime();
        // The order matters: the comparison comes first, so a file changed by others is neither
        // backed up nor replaced, and a failed backup stops the save while the old file is still
        // in place.
        runInBackground(
            this,
            [path = nativePath(m_filePath), guards, text, written, expected, now]() -> Result<Done, SaveWhy> {
                QString error;
                if (guards.refuseChangedFile) {
                    const std::optional<QByteArray> now = digestOnDisk(path);
                    if (!now)
                        return SaveWhy{SaveFailure::Failed, tr("the file cannot be read to compare it")};
                    // Both digests are empty when the file was missing at the load and still is,
                    // so the save goes ahead; a file that has appeared since counts as changed.
                    if (*now != expected)
                        return SaveWhy{SaveFailure::ChangedOnDisk,
                                       tr("the file was changed on disk since it was read or written here")};
                }
                if (guards.backUpReplacedFile) {
                    error = SettingsBackups::backUp(path, now);
                    if (!error.isEmpty())
                        return SaveWhy{SaveFailure::Failed, tr("no backup of the file could be kept: ") + error};
                }
                error = writeBytes(path, *text);
                if (!error.isEmpty())
                    return SaveWhy{SaveFailure::Failed, error};
                *written = digestOf(QByteArrayView(text->data(), static_cast<qsizetype>(text->size())));
                return Done{};
            },
            [this, written, guardedContext, finished](const Result<Done, SaveWhy> &saved) {
                // After a failure the old digest stays, so the next guarded save still compares
                // with the last known contents.
                if (saved)
                    m_diskDigest = *written;
                const QPointer<IniHandler> self(this);
                if (guardedContext)
                    finished(saved);
                if (self)
                    startNextOperation();
            });
    });
}

void IniHandler::restoreExcludedSections()
{
    // Sections that m_config still has keep their edited entries; the others are appended at its
    // end. The names come from the original itself, so the lookups below find their section and
    // key.
    for (const std::string &section : m_originalConfig->sectionNames()) {
        if (m_config->containsSection(section))
            continue;
        m_config->insertSection(section);
        const std::vector<std::string> keys = m_originalConfig->keysOf(section).value();
        // Copies all values of a key, as setValue would keep just one of a repeated key.
        for (const std::string &key : keys)
            m_config->setValues(section, key, m_originalConfig->valuesOf(section, key).value());
    }
}

// Starts the step at once when nothing runs. Each step must end in startNextOperation, or the
// steps behind it would wait forever.
void IniHandler::enqueue(std::function<void()> start)
{
    m_pendingOperations.push_back(std::move(start));
    if (!m_operationRunning)
        startNextOperation();
}

void IniHandler::startNextOperation()
{
    if (m_pendingOperations.empty()) {
        m_operationRunning = false;
        return;
    }
    m_operationRunning = true;
    // Taken out of the queue before it runs, so that a step added meanwhile cannot disturb it and
    // none runs twice.
    const std::function<void()> start = std::move(m_pendingOperations.front());
    m_pendingOperations.pop_front();
    start();
}
