#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A value in the game's parenthesised syntax, as Game.ini writes its lists of
// overrides: `(ItemClassString="PrimalItemResource_Stone_C",Quantity=(MaxItemQuantity=1000,bIgnoreMultiplier=true))`.
// A group holds fields separated by commas, each a name, '=' and a value, or a
// value alone (the game's arrays); a value is a group again or an atom, the
// text up to the next comma or closing parenthesis outside double quotes.
//
// Everything is kept as written, white space and letter case included, so
// that printing a parsed value gives back its text byte for byte; a host's
// edit changes only the atom it touches.
struct StructuredValue {
    struct Field;

    bool isGroup = false;
    // An atom's text as written, quotes included.
    std::string atom;
    // A group's fields, in order, and the white space around its parentheses.
    std::vector<Field> fields;
    std::string spaceBefore;
    std::string spaceAfter;
};

struct StructuredValue::Field {
    // The name as written (white space included); empty and `named` false for
    // an array's element.
    std::string name;
    bool named = false;
    StructuredValue value;
};

// The value of `text` when it is one group that spans all of it, or nothing:
// unbalanced parentheses, an unterminated quoted string, text after the
// closing parenthesis, a parenthesis inside an atom, or nesting deeper than
// the game ever writes.
std::optional<StructuredValue> parseStructuredValue(std::string_view text);

// The text of `value`; for a parsed value, the text it was parsed from.
std::string printStructuredValue(const StructuredValue &value);

// The value of the field at `path`, names separated by '.' ("Quantity.MaxItemQuantity"),
// compared without white space and letter case, or nullptr.
const StructuredValue *structuredFieldAt(const StructuredValue &group, std::string_view path);

// Makes the field at `path` the atom `atomText`, adding the groups and the
// field at the end of their group where they are missing. A field on the path
// that is an atom becomes a group.
void setStructuredField(StructuredValue &group, std::string_view path, std::string atomText);

// An atom's text without its double quotes (and their backslash escapes), as
// the game reads a string.
std::string unquotedAtom(std::string_view atom);
// The atom that writes `text` as a quoted string.
std::string quotedAtom(std::string_view text);
