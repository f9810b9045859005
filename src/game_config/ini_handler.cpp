#include "game_config/ini_handler.h"

#include "game_config/utf8_validation.h"
#include "platform/native_path.h"

#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QPointer>
#include <QSaveFile>
#include <QtConcurrent>

#include <memory>
#include <type_traits>

namespace {

struct LoadOutcome {
    QString error;
    IniDocument config;
    IniDocument originalConfig;
};

// Runs `work` on the global thread pool, then `done` with its result on the
// thread of `owner`, unless `owner` has been destroyed by then.
template <typename Work, typename Done>
void runInBackground(QObject *owner, Work work, Done done)
{
    using Result = std::invoke_result_t<Work>;
    auto *watcher = new QFutureWatcher<Result>(owner);
    QObject::connect(watcher, &QFutureWatcherBase::finished, owner, [watcher, done = std::move(done)] {
        watcher->deleteLater();
        done(watcher->future().takeResult());
    });
    watcher->setFuture(QtConcurrent::run(std::move(work)));
}

QString errorText(const char *what, const QString &path, const QString &reason)
{
    return QStringLiteral("%1 %2: %3").arg(QLatin1String(what), path, reason);
}

LoadOutcome readDocuments(const QString &path, const std::vector<std::string> &excludedSections)
{
    LoadOutcome outcome;
    if (!QFileInfo::exists(path))
        return outcome;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        outcome.error = errorText("Cannot read", path, file.errorString());
        return outcome;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        outcome.error = errorText("Cannot read", path, file.errorString());
        return outcome;
    }
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (!isUtf8Text(text)) {
        outcome.error = errorText("Cannot read", path, QStringLiteral("not UTF-8 text"));
        return outcome;
    }
    try {
        outcome.originalConfig = IniDocument::parse(text);
        outcome.config = outcome.originalConfig;
        for (const std::string &name : excludedSections)
            outcome.config.eraseSection(name);
    } catch (const std::exception &error) {
        outcome.error = QString::fromUtf8(error.what());
    }
    return outcome;
}

QString writeText(const QString &path, const std::string &text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return errorText("Cannot write", path, file.errorString());
    const auto size = static_cast<qint64>(text.size());
    // A short text only fills the file's buffer: a full disk shows when the
    // buffer is written, and commit() would not notice it.
    if (file.write(text.data(), size) != size || !file.flush()) {
        const QString error = errorText("Cannot write", path, file.errorString());
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return errorText("Cannot write", path, file.errorString());
    return {};
}

std::optional<QString> asError(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

IniHandler::IniHandler(std::string filePath, QObject *parent)
    : QObject(parent)
    , m_filePath(std::move(filePath))
{
}

void IniHandler::load(std::vector<std::string> excludedSections, QObject *context, Finished finished)
{
    enqueue([this, excludedSections = std::move(excludedSections), context = QPointer<QObject>(context),
             finished = std::move(finished)] {
        runInBackground(
            this,
            [path = nativePath(m_filePath), excludedSections] { return readDocuments(path, excludedSections); },
            [this, context, finished](LoadOutcome outcome) {
                if (outcome.error.isEmpty()) {
                    m_config = std::move(outcome.config);
                    m_originalConfig = std::move(outcome.originalConfig);
                }
                const QPointer<IniHandler> self(this);
                if (context)
                    finished(asError(outcome.error));
                if (self)
                    startNextOperation();
            });
    });
}

void IniHandler::save(QObject *context, Finished finished)
{
    const QPointer<QObject> guardedContext(context);
    if (!isLoaded()) {
        QMetaObject::invokeMethod(
            this,
            [guardedContext, finished = std::move(finished)] {
                if (guardedContext)
                    finished(QStringLiteral("The file has not been loaded"));
            },
            Qt::QueuedConnection);
        return;
    }
    restoreExcludedSections();
    // Shared, not copied, on its way to the worker: the text can be large.
    auto text = std::make_shared<const std::string>(m_config->toText());
    enqueue([this, text, guardedContext, finished = std::move(finished)] {
        runInBackground(
            this, [path = nativePath(m_filePath), text] { return writeText(path, *text); },
            [this, guardedContext, finished](const QString &error) {
                const QPointer<IniHandler> self(this);
                if (guardedContext)
                    finished(asError(error));
                if (self)
                    startNextOperation();
            });
    });
}

void IniHandler::restoreExcludedSections()
{
    for (const std::string &section : m_originalConfig->sectionNames()) {
        if (m_config->containsSection(section))
            continue;
        m_config->insertSection(section);
        const std::vector<std::string> keys = m_originalConfig->keysOf(section).value();
        for (const std::string &key : keys)
            m_config->setValues(section, key, m_originalConfig->valuesOf(section, key).value());
    }
}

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
    const std::function<void()> start = std::move(m_pendingOperations.front());
    m_pendingOperations.pop_front();
    start();
}
