#pragma once

#include <string>
#include <string_view>

// Text from the game (a player's name, a chat line) or from a program, made
// safe to put into a Discord message: control characters, C1 controls and
// bidirectional overrides go, Discord's markdown characters are escaped so that
// a name cannot turn the message bold, hide it as a spoiler or forge a link,
// and every "@" is followed by an invisible space, so that no text can ping
// @everyone or anyone else even where a client ignores the message's
// allowed mentions. `utf8` is UTF-8; so is the result.
std::string discordSafeText(std::string_view utf8);

// `utf8` cut to at most `maxCharacters` code points, its end marked with "…"
// when it was cut, never inside a character.
std::string cutToCharacters(std::string_view utf8, std::size_t maxCharacters);
