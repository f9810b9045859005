#pragma once

#include <string>

// How long a generated admin password is: letters and digits only, because
// the server reads its settings and options in ways that some punctuation
// breaks. 20 characters of 57 are more than 116 bits.
inline constexpr int kGeneratedAdminPasswordLength = 20;

// A new admin password for a server's remote console, from the operating
// system's cryptographically strong generator; letters and digits without
// 0, O, 1, l and I, which read alike, as the host may type it in game.
std::string generatedAdminPassword();
