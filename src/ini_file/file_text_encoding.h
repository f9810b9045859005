#pragma once

#include <optional>
#include <string>
#include <string_view>

// How a settings file's text is stored. The game's own config writer saves a
// file as UTF-16 with a byte order mark (and CR LF line ends) as soon as a
// value is not plain ASCII, a Japanese session name for one; other files are
// UTF-8.
enum class FileTextEncoding { Utf8, Utf16LittleEndian, Utf16BigEndian };

struct DecodedFileText {
    // The text as UTF-8, without the UTF-16 byte order mark.
    std::string utf8;
    FileTextEncoding encoding = FileTextEncoding::Utf8;
};

// The text of a file's bytes: UTF-16 when they start with its byte order mark,
// otherwise the bytes as they are (UTF-8, checked by the caller). Nothing when
// the UTF-16 is broken: an odd number of bytes or a surrogate without its pair.
std::optional<DecodedFileText> decodeFileText(std::string_view bytes);

// The bytes that store `utf8` (well-formed UTF-8) in `encoding`: UTF-8 as it is;
// UTF-16 with its byte order mark and every line break as CR LF, as the game
// writes it.
std::string encodeFileText(std::string_view utf8, FileTextEncoding encoding);
