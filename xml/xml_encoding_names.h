#pragma once

// The encoding names that XML and HTML files may declare, and the code pages they stand for.

#include <QStringView>

// The code page that names beginning with "UTF-32" (in capitals) stand for: UTF-32.
constexpr int kCodePageUtf32Named = 65005;

// The code page of an encoding name ("gb2312" -> 936), looked up without regard to the case of
// ASCII letters; 0 (the system's ANSI code page) for an empty or unknown name.
int codePageOfEncodingName(QStringView name);
