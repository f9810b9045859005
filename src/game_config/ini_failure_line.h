#pragma once

#include <optional>
#include <string>
#include <string_view>

// The section header of `text` that parsing rejects as a whole document: the
// first one that repeats an earlier header, or that names the section "default".
// Parse errors of that kind name no line themselves; this finds it for the user.
// Nothing when no header is at fault.
std::optional<std::string> offendingHeaderLine(std::string_view text);
