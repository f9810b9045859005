#pragma once

#include "ini_file/ini_document.h"

// Completes `user` from `base`: every named section of `base` that `user` lacks
// is appended, and every key of a base section that `user` lacks in that section
// is appended with all of the base file's values. Nothing that `user` holds is
// replaced or removed, the default section is never merged, and `base` stays as
// it is.
void mergeBaseConfigWithUserConfig(const IniDocument &base, IniDocument &user);
