#pragma once

#include "ini_file/file_text_encoding.h"
#include "ini_file/ini_document.h"
#include "platform/failure.h"

#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Clock;

// One INI file on disk with its editable document, `config`, and the document as
// it was read, `originalConfig`. Both exist only after a successful load().
//
// load() and save() read, parse and write on a worker thread and finish on the
// UI thread's event loop, where the documents are touched: `finished` runs there
// once, done on success or with the error's text, unless `context` or
// the handler is gone by then; then nothing runs. The operations of one handler
// run one after another in the order they were requested, so a save requested
// while another one writes waits for it, and a later save always lands last.
class IniHandler final : public QObject {
    Q_OBJECT
public:
    using Finished = std::function<void(const Result<Done> &done)>;

    // `filePath` is a Windows path as the application composes it; a relative one
    // is taken relative to the current directory. Nothing is read yet.
    explicit IniHandler(std::string filePath, QObject *parent = nullptr);

    const std::string &filePath() const { return m_filePath; }
    // The clock that names the backups a guarded save keeps; the system's unless set.
    void setClock(const Clock &clock) { m_clock = &clock; }

    // Reads the file into originalConfig and config, then erases each of
    // `excludedSections` from config only (a name the file lacks is passed over).
    // The file is UTF-8, or UTF-16 with its byte order mark as the game's server
    // writes it. A missing file gives two empty documents. It fails, and the
    // documents stay as they were, when the file cannot be read, is neither
    // (UTF-16 without a byte order mark, for one) or does not parse; a parse
    // failure names the line at fault by its number, as the user reads it.
    void load(std::vector<std::string> excludedSections, QObject *context, Finished finished);

    // Appends to config every section of originalConfig that config lacks, with
    // all its values, and writes config's text to the file in the encoding it
    // was read in (UTF-8 for a file that was missing). The text is
    // taken when save() is called: later edits belong to the next save. The file
    // is replaced atomically (written beside it, then renamed over it), so a
    // failed save leaves the old file intact. No folder is created. A handler
    // that is not loaded fails at once.
    void save(QObject *context, Finished finished);

    // A save with guards around it, for a file that others write too.
    struct SaveGuards {
        // Refuse to write when the file on disk is no longer what this handler
        // last read or wrote (another program changed, replaced or removed it).
        bool refuseChangedFile = true;
        // Keep the file that the save replaces as a backup (SettingsBackups).
        bool backUpReplacedFile = true;
    };
    enum class SaveFailure { ChangedOnDisk, Failed };
    using SaveWhy = FailureOf<SaveFailure>;
    using SaveFinished = std::function<void(const Result<Done, SaveWhy> &saved)>;
    // As save(), but checks and backs up first, in the same queued step as the
    // write: a backup that cannot be made fails the save, and nothing is written.
    void saveGuarded(SaveGuards guards, QObject *context, SaveFinished finished);
    // As saveGuarded(), but writes `utf8Text` instead of config's text: for an
    // editor that keeps the file's own lines (IniLines) and changes only those
    // it edits. The text is written in the encoding the file was read in.
    void saveTextGuarded(const std::string &utf8Text, SaveGuards guards, QObject *context, SaveFinished finished);

    // The file's text as last read, as UTF-8; empty for a missing file. Kept
    // only when asked before load(): a large file would be held twice.
    void keepText() { m_keepsText = true; }
    const std::string &text() const { return m_text; }

    bool isLoaded() const { return m_config.has_value(); }
    // The document the caller edits in place; valid only once loaded, for as long
    // as the handler.
    IniDocument &config() { return m_config.value(); }
    const IniDocument &originalConfig() const { return m_originalConfig.value(); }

private:
    void restoreExcludedSections();
    void writeGuarded(std::shared_ptr<const std::string> bytes, SaveGuards guards, QObject *context,
                      SaveFinished finished);
    void enqueue(std::function<void()> start);
    void startNextOperation();

    std::string m_filePath;
    const Clock *m_clock;
    std::optional<IniDocument> m_config;
    std::optional<IniDocument> m_originalConfig;
    // A digest of the file's bytes as last read or written; empty for no file.
    QByteArray m_diskDigest;
    FileTextEncoding m_encoding = FileTextEncoding::Utf8;
    bool m_keepsText = false;
    std::string m_text;
    std::deque<std::function<void()>> m_pendingOperations;
    bool m_operationRunning = false;
};
