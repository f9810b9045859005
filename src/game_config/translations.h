#pragma once

#include "game_config/string_table.h"

// The Japanese labels of the server file's keys and sections, and the way back
// from a label to its name. A label belongs to a key name in whatever section the
// key stands; keys compare exactly, so a key spelled in another letter case has
// no label. Four key labels begin with a space, which belongs to the label.

// INI key to label, 94 entries.
const StringTable &keyMappings();
// Labels for keys that hosts change most and that the table above leaves out.
// They are shown and searched as its labels are, but never read back as keys.
const StringTable &addedKeyLabels();

// Section name to label, 4 entries; /Script/Engine.GameSession has the empty label.
const StringTable &sectionMappings();

// Each value of `table` mapped to its key, in the table's order. A value that
// occurs twice keeps the later key at the earlier place.
StringTable reverseMapping(const StringTable &table);

// Label to key and label to section name, each built on its first use and then
// kept for the rest of the run. Read from the UI thread only.
const StringTable &reverseKeyMappings();
const StringTable &reverseSectionMappings();
