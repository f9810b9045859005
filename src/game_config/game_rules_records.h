#pragma once

#include "game_config/form_rows.h"
#include "game_config/game_rules_keys.h"
#include "ini_file/structured_value.h"

#include <optional>
#include <string>
#include <string_view>

// The records of a structured key as the game rules screen shows and edits
// them: each line of the key one record, read into fields where it parses and
// kept as its text where it does not.
struct RuleRecord {
    std::string text;
    // Nothing when the text is not the game's syntax.
    std::optional<StructuredValue> value;
};

RuleRecord readRuleRecord(std::string_view text);

// What the field shows: a quoted field without its quotes; empty when missing.
std::string shownRecordField(const StructuredValue &record, const StructuredField &field);
// The record's text with the field set to what the host typed (quoted where
// the field is), everything else as written.
std::string withRecordField(StructuredValue record, const StructuredField &field, std::string_view shown);
// A new record with every field of the key, before the host fills it in.
std::string newRecordText(const StructuredRuleKey &key);

// True when the search finds the key: by the key, its words ("egg hatch"),
// or its label in either language.
bool ruleMatches(const FormSearch &search, std::string_view key, const RuleLabel &label);
