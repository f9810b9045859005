#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// An INI file's text as its lines, for an editor that must keep every byte it
// does not change: comments, blank lines, spacing, letter case and line ends
// stay as they were, and a changed value rewrites only the text after its '='.
// It reads lines as IniDocument does (a line starting with white space
// continues the one before it), but compares section names and keys without
// letter case, as the game does: "[/Script/ShooterGame.ShooterGameMode]" is
// the section "[/script/shootergame.shootergamemode]".
//
// A section that appears twice is read as one: its entries are those of every
// header with its name, in order, and new keys go after its last entry.
class IniLines final {
public:
    struct Entry {
        std::string key;
        std::string value;
    };

    static IniLines fromText(std::string_view utf8Text);
    std::string text() const;

    bool hasSection(std::string_view section) const;
    // Adds the section's header at the end of the text when it is missing.
    void addSection(std::string_view section);
    // The section's entries in the file's order, a repeated key once per line.
    std::vector<Entry> entriesOf(std::string_view section) const;
    // The key's values in order; empty when the key or the section is missing.
    std::vector<std::string> values(std::string_view section, std::string_view key) const;

    // Makes `values` the key's values: the first lines of the key take them in
    // order (a line whose value is unchanged is left as it was), lines left
    // over go, and further values follow the key's last line (or the section's
    // last entry, for a new key). An empty list removes the key. A missing
    // section is added at the end of the text, with its header.
    void setValues(std::string_view section, std::string_view key, const std::vector<std::string> &values);

    // Removes every line of the key from the section and gives them back as
    // written (each with its line end), in order.
    std::vector<std::string> takeLines(std::string_view section, std::string_view key);
    // Appends whole lines as written to the end of the section (added when
    // missing); a line without a line end gets the file's.
    void appendLines(std::string_view section, const std::vector<std::string> &lines);

private:
    struct Line {
        // The text as written, with its line end; an entry written over
        // several lines is one Line.
        std::string text;
    };
    struct Located {
        std::size_t line;
        std::string key;
        std::string value;
    };

    std::vector<Located> locate(std::string_view section) const;
    // The index of the line after the section's last line with content.
    std::size_t endOf(std::string_view section);
    std::string newLineEnd() const;
    void ensureLineEndBefore(std::size_t line);

    std::vector<Line> m_lines;
};
