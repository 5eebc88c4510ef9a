#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Parses a signed 32-bit integer by the rules of ParseInteger (core/
// IntegerSyntax.h): spaces (U+0020) may lead; then an optional '+' or '-';
// then decimal digits, or hexadecimal digits after "$", "x", "X", "0x" or
// "0X". Nothing may follow. Returns nothing for any other text.
std::optional<qint32> TryStrToInt(QStringView text) noexcept;

// As TryStrToInt, but a text that is not a number throws EConvertError with
// the message "''<text>'' is not a valid integer value".
qint32 StrToInt(QStringView text);
