#pragma once

#include "ini_file/ini_document.h"

// Before a save: copies the values of every section or key that is named by one
// of the catalogue's Japanese labels to the INI name that the label stands for
// (a key named "難易度レベル" also gives DifficultyOffset its value). The entry
// under the label stays. Sections and keys are visited as the document held
// them when the pass began; every value of a repeated key is copied, and a key
// that no label names is left exactly as it is.
//
// Throws IniError "NoSectionError" when a section is named by a label and the
// document lacks the section that the label stands for; what the pass wrote
// until then stays.
void applyLabelPass(IniDocument &document);
