// Feeds arbitrary bytes to IniDocument::parse. It must never crash or hang, and
// every document it makes must come back unchanged from its own text.
#include "ini_file/ini_document.h"
#include "ini_file/ini_whitespace.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool isTrimmed(std::string_view text) { return trimWhitespace(text) == text; }

void requireParsedShape(const IniDocument &document)
{
    for (const std::string &section : document.sectionNames()) {
        require(!section.empty() && isTrimmed(section));
        const std::vector<std::string> keys = document.keysOf(section).value();
        for (const std::string &key : keys) {
            require(!key.empty() && isTrimmed(key) && key.find('=') == std::string::npos);
            const std::vector<std::string> values = document.valuesOf(section, key).value();
            for (const std::string &value : values)
                require(isTrimmed(value));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    std::optional<IniDocument> document;
    try {
        document = IniDocument::parse(text);
    } catch (const IniError &) {
        return 0;
    }
    requireParsedShape(*document);
    const std::string written = document->toText();
    // Throws, and so fails the run, if the written text does not parse.
    const IniDocument reread = IniDocument::parse(written);
    require(reread == *document);
    require(reread.toText() == written);
    return 0;
}
