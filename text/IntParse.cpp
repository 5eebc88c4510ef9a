/*
 * Adapts ParseInteger from IntegerSyntax.h to Qt's strings: TryStrToInt passes the UTF-16 units
 * straight through, and StrToInt turns no result into EConvertError.
 */
#include "IntParse.h"

#include "IntegerSyntax.h"
#include "Exceptions.h"

using namespace Qt::StringLiterals;

std::optional<qint32> TryStrToInt(QStringView text) noexcept
{
    return ParseInteger(std::u16string_view(text.utf16(), static_cast<std::size_t>(text.size())));
}

qint32 StrToInt(QStringView text)
{
    if (const auto value = TryStrToInt(text))
        return *value;
    throw EConvertError(u"''"_s + text.toString() + u"'' is not a valid integer value"_s);
}
