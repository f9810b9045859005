#pragma once

#include <QString>

#include <optional>
#include <string>

// Why the user cannot write into the folder `windowsPath` names, or into the
// nearest of its parents that exists when it does not exist yet (the folder
// Harbrix would make there); none when they can, when nothing of the path is
// there yet (not even its drive), or the path is empty. A
// folder under C:\Program Files, for one, takes files only from a program run
// as administrator, which Harbrix is not; Windows keeps that in the folder's
// access list, which a file's permissions do not show, so a small file is
// made there and removed again to find out.
std::optional<QString> folderWriteProblem(const std::string &windowsPath);
