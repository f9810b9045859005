/*
 * Reads a line of a structured key into fields and prints it back: a field is found by its path,
 * changed in the parsed record, and the whole record is printed again.
 */
#include "game_config/game_rules_records.h"

RuleRecord readRuleRecord(std::string_view text) { return {std::string(text), parseStructuredValue(text)}; }

std::string shownRecordField(const StructuredValue &record, const StructuredField &field)
{
    const StructuredValue *value = structuredFieldAt(record, field.path);
    // A missing field and a group both show as empty text, since a group has no single atom to
    // show.
    if (!value || value->isGroup)
        return {};
    return field.quoted ? unquotedAtom(value->atom) : std::string(value->atom);
}

// Takes the record by value, so the caller's copy keeps its old field.
std::string withRecordField(StructuredValue record, const StructuredField &field, std::string_view shown)
{
    setStructuredField(record, field.path, field.quoted ? quotedAtom(shown) : std::string(shown));
    return printStructuredValue(record);
}

std::string newRecordText(const StructuredRuleKey &key)
{
    StructuredValue record;
    record.isGroup = true;
    for (const StructuredField &field : key.fields) {
        // The blank follows the field's kind: false, 0, or empty text for other kinds.
        const std::string blank = field.kind == StructuredField::Kind::TrueFalse     ? "false"
                                  : field.kind == StructuredField::Kind::WholeNumber ? "0"
                                                                                     : "";
        setStructuredField(record, field.path, field.quoted ? quotedAtom(blank) : blank);
    }
    return printStructuredValue(record);
}

bool ruleMatches(const FormSearch &search, std::string_view key, const RuleLabel &label)
{
    // An empty search finds every key, so the unfiltered form needs no separate path.
    return search.empty() || search.matches(key) || search.matches(keyWords(key)) || search.matches(label.english) ||
           search.matches(label.japanese);
}
