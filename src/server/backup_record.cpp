/*
 * Turns the record of written archives into text and back, and keeps its entries unique by name.
 * Parsing is strict about the heading, without which the whole text is refused, and lenient about
 * the lines after it, which are dropped one by one when malformed. Each added archive takes the
 * next sequence number, and parsing keeps that number above every one it accepts, so a higher
 * sequence means a later archive.
 */
#include "server/backup_record.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

constexpr std::string_view kHeading = "Harbrix world backups 1\tnext ";
constexpr std::string_view kRegular = "regular";
constexpr std::string_view kBeforeRestore = "before-restore";

// The whole text must be one unsigned decimal number. from_chars stops at the first other
// character, so "12x" ends early and is refused, as are a sign, an empty text and a value beyond
// 64 bits.
std::optional<std::uint64_t> number(std::string_view digits)
{
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

std::optional<RecordedBackup> parseLine(std::string_view line)
{
    const std::size_t firstTab = line.find('\t');
    // A missing first tab is carried into the second, so the one test below covers both.
    const std::size_t secondTab = firstTab == std::string_view::npos ? firstTab : line.find('\t', firstTab + 1);
    if (secondTab == std::string_view::npos)
        return std::nullopt;
    const std::optional<std::uint64_t> sequence = number(line.substr(0, firstTab));
    const std::string_view kind = line.substr(firstTab + 1, secondTab - firstTab - 1);
    // Everything after the second tab is the name, so a third tab lands in it and is refused as a
    // control character.
    const std::string_view name = line.substr(secondTab + 1);
    // The largest number has no next one to give after it.
    if (!sequence || *sequence == std::numeric_limits<std::uint64_t>::max())
        return std::nullopt;
    // A name is a file in the folder, never a path that leaves it, and holds
    // no control character that the next line end would take for its own.
    const bool plain = std::none_of(
        name.begin(), name.end(), [](char c) { return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20; });
    if (name.empty() || !plain || name == "." || name == "..")
        return std::nullopt;
    if (kind != kRegular && kind != kBeforeRestore)
        return std::nullopt;
    return RecordedBackup{std::string(name), *sequence,
                          kind == kRegular ? BackupKind::Regular : BackupKind::BeforeRestore};
}

}  // namespace

const RecordedBackup *BackupRecord::find(std::string_view name) const
{
    const auto found = std::find_if(backups.begin(), backups.end(),
                                    [name](const RecordedBackup &backup) { return backup.name == name; });
    return found == backups.end() ? nullptr : &*found;
}

void BackupRecord::add(std::string name, BackupKind kind)
{
    // A name recorded again loses its old entry and gets a new number, which makes it the newest.
    // This must come before the move below empties `name`.
    remove(name);
    backups.push_back({std::move(name), nextSequence++, kind});
}

void BackupRecord::remove(std::string_view name)
{
    std::erase_if(backups, [name](const RecordedBackup &backup) { return backup.name == name; });
}

std::string backupRecordText(const BackupRecord &record)
{
    std::string text = std::string(kHeading) + std::to_string(record.nextSequence) + "\n";
    for (const RecordedBackup &backup : record.backups) {
        text += std::to_string(backup.sequence) + "\t" +
                std::string(backup.kind == BackupKind::Regular ? kRegular : kBeforeRestore) + "\t" + backup.name + "\n";
    }
    return text;
}

std::optional<BackupRecord> parseBackupRecord(std::string_view text)
{
    const std::size_t headingEnd = text.find('\n');
    std::string_view heading = text.substr(0, headingEnd);
    // Line ends of "\r\n" are accepted here and for each archive's line, as an editor may have
    // saved the file that way.
    if (heading.ends_with('\r'))
        heading.remove_suffix(1);
    if (!heading.starts_with(kHeading))
        return std::nullopt;
    const std::optional<std::uint64_t> next = number(heading.substr(kHeading.size()));
    if (!next)
        return std::nullopt;
    BackupRecord record;
    record.nextSequence = *next;
    std::string_view rest = headingEnd == std::string_view::npos ? std::string_view() : text.substr(headingEnd + 1);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        const std::optional<RecordedBackup> backup = parseLine(line);
        // For a name listed twice the first line wins; the later one does not raise `nextSequence`
        // either.
        if (!backup || record.find(backup->name))
            continue;
        // A sequence the record gives next would put an older archive after a newer one.
        record.nextSequence = std::max(record.nextSequence, backup->sequence + 1);
        // With "next 5" in the heading and a line numbered 9, the next archive gets 10.
        record.backups.push_back(*backup);
    }
    return record;
}
