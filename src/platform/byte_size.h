#pragma once

#include <QString>

// A size for people: "512 bytes", "640 KB", "2.4 MB", "10.8 GB" (powers of 1024).
QString byteSizeText(qint64 bytes);
