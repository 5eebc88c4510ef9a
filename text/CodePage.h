#pragma once

#include <QByteArrayView>
#include <QString>

// The system's ANSI code page. The program serves Simplified-Chinese users, so
// this is always Microsoft's code page 936 (GBK), in which every GB 2312
// character keeps its two GB 2312 bytes.

// Decodes ANSI bytes up to the first zero byte (the string's end). Sequences
// the code page does not define come back as U+FFFD.
QString AnsiToText(QByteArrayView bytes);

namespace CodePageBackend {
// The system's side, one file per system (CodePage_posix.cpp through ICU,
// CodePage_windows.cpp through Windows' own table): decodes bytes that hold no
// zero byte and are not empty, undefined sequences as U+FFFD.
QString Decode(QByteArrayView bytes);
} // namespace CodePageBackend
