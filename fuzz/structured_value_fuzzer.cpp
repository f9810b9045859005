// Feeds arbitrary bytes to parseStructuredValue. It must never crash, hang or
// exhaust the stack, and every value it reads must print back to the bytes it
// was read from and read again the same.
#include "ini_file/structured_value.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const std::optional<StructuredValue> value = parseStructuredValue(text);
    if (!value)
        return 0;
    const std::string printed = printStructuredValue(*value);
    if (printed != text)
        std::abort();
    const std::optional<StructuredValue> again = parseStructuredValue(printed);
    if (!again || printStructuredValue(*again) != printed)
        std::abort();
    // Setting a field keeps the value readable.
    StructuredValue edited = *value;
    setStructuredField(edited, "Quantity.MaxItemQuantity", "1");
    if (!parseStructuredValue(printStructuredValue(edited)))
        std::abort();
    return 0;
}
