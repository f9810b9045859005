/*
 * Turns SteamCMD's raw console output into an install progress. A chunk first loses its terminal
 * sequences, then is cut at line breaks, and an unfinished tail waits in m_partialLine for the
 * next call. A whole line is offered to three parsers in turn, and the first to recognise it
 * supplies the new progress. State is carried between calls, so the chunks of a run have to come
 * in order.
 */
#include "server/steamcmd_progress_reader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace {

// Longer than any line SteamCMD prints about its progress; a longer one is not such a line,
// and is not kept whole while it goes on.
constexpr std::size_t kLongestProgressLine = 1024;

std::string_view trimmed(std::string_view text)
{
    // The cast matters: isspace is undefined for a negative char, which bytes above 127 can be.
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// A percentage at the start of `text` ("42.17"), when it is one from 0 to 100.
std::optional<double> percentAt(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The range test is negated so that "nan", which from_chars accepts, fails as well. Text after
    // the number is ignored: "42.17 (905 / 2146)" gives 42.17.
    if (error != std::errc() || end == text.data() || !(value >= 0 && value <= 100))
        return std::nullopt;
    return value;
}

InstallProgress::Stage stageOfState(std::string_view words)
{
    // Word stems are matched, so "verifying" and "validating" both count as Verifying. Case
    // matters, and the first match wins.
    if (contains(words, "download"))
        return InstallProgress::Stage::Downloading;
    if (contains(words, "verif") || contains(words, "validat"))
        return InstallProgress::Stage::Verifying;
    if (contains(words, "commit"))
        return InstallProgress::Stage::Committing;
    if (contains(words, "preallocat"))
        return InstallProgress::Stage::Preallocating;
    return InstallProgress::Stage::OtherState;
}

// " Update state (0x61) downloading, progress: 42.17 (9051234567 / 21463728128)"
std::optional<InstallProgress> updateStateLine(std::string_view line)
{
    constexpr std::string_view kUpdateState = "Update state (";
    if (!startsWith(line, kUpdateState))
        return std::nullopt;
    const std::size_t codeEnd = line.find(')');
    if (codeEnd == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = line.substr(codeEnd + 1);
    constexpr std::string_view kProgress = ", progress: ";
    const std::size_t progressAt = rest.find(kProgress);
    // Without a progress part progressAt is npos, and substr then takes everything after the code.
    const std::string_view words = trimmed(rest.substr(0, progressAt));
    if (words.empty())
        return std::nullopt;
    InstallProgress progress;
    progress.stage = stageOfState(words);
    if (progress.stage == InstallProgress::Stage::OtherState)
        progress.state = std::string(words);
    if (progressAt == std::string_view::npos)
        return progress;
    // A progress that is no percentage is not SteamCMD's line.
    progress.percent = percentAt(rest.substr(progressAt + kProgress.size()));
    if (!progress.percent)
        return std::nullopt;
    return progress;
}

// "[ 42%] Downloading update (12,345 of 39,000 KB)..." or "[----] Verifying installation..."
std::optional<InstallProgress> selfUpdateLine(std::string_view line)
{
    // The length is tested before index 5 is read. A bracket there leaves exactly four characters
    // for the mark, as in " 42%", "100%" or "----".
    if (!startsWith(line, "[") || line.size() < 6 || line[5] != ']')
        return std::nullopt;
    const std::string_view mark = line.substr(1, 4);
    InstallProgress progress{InstallProgress::Stage::UpdatingSteamCmd, std::nullopt, {}};
    if (mark == "----")
        return progress;
    if (mark.back() != '%')
        return std::nullopt;
    // from_chars does not skip leading spaces, so " 42" has to be trimmed to "42" first.
    progress.percent = percentAt(trimmed(mark.substr(0, 3)));
    if (!progress.percent)
        return std::nullopt;
    return progress;
}

// "Success! App '2430930' fully installed." or "Error! App '2430930' state is 0x202 after update job."
std::optional<InstallProgress> lastWordLine(std::string_view line)
{
    if (startsWith(line, "Success! App ") && contains(line, "fully installed"))
        return InstallProgress{InstallProgress::Stage::Installed, 100.0, {}};
    for (const std::string_view error : {"Error! ", "ERROR! "})
        if (startsWith(line, error))
            return InstallProgress{InstallProgress::Stage::Failed, std::nullopt,
                                   std::string(trimmed(line.substr(error.size())))};
    return std::nullopt;
}

}  // namespace

bool SteamCmdProgressReader::read(std::string_view chunk)
{
    const std::string text = m_filter.filter(chunk);
    bool changed = false;
    std::string_view rest = text;
    for (std::size_t end = rest.find_first_of("\r\n"); end != std::string_view::npos;
         end = rest.find_first_of("\r\n")) {
        // The limit covers both pieces of a line: 1000 bytes held and 30 more before the break
        // make 1030, over 1024, so the line is dropped unread.
        if (!m_isSkippingLine && m_partialLine.size() + end <= kLongestProgressLine) {
            m_partialLine.append(rest.substr(0, end));
            // readLine stands left of the || so that it still runs when an earlier line of this
            // chunk has changed the progress.
            changed = readLine(m_partialLine) || changed;
        }
        m_partialLine.clear();
        m_isSkippingLine = false;
        // Of "\r\n" the "\n" is left over and makes an empty line, which no parser accepts.
        rest.remove_prefix(end + 1);
    }
    // Once set, the flag holds over later chunks until a line break clears it, so an endless line
    // cannot grow the buffer.
    m_isSkippingLine = m_isSkippingLine || m_partialLine.size() + rest.size() > kLongestProgressLine;
    if (m_isSkippingLine)
        m_partialLine.clear();
    else
        m_partialLine.append(rest);
    return changed;
}

bool SteamCmdProgressReader::readLine(std::string_view line)
{
    line = trimmed(line);
    std::optional<InstallProgress> progress = updateStateLine(line);
    if (!progress)
        progress = selfUpdateLine(line);
    if (!progress)
        progress = lastWordLine(line);
    // A repeated line gives an equal progress and does not count as a change.
    if (!progress || *progress == m_progress)
        return false;
    m_progress = std::move(*progress);
    return true;
}
