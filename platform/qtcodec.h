#pragma once

#include "platform/codec.h"

#include <QString>

#include <string>
#include <string_view>

namespace zynor {

// The crossing between the program's Windows-1250 texts and a widget's QString.

inline QString FromCp1250(std::string_view bytes)
{
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    DecodeCp1250(bytes, reinterpret_cast<char16_t*>(text.data()));
    return text;
}

inline std::string ToCp1250(const QString& text)
{
    return EncodeCp1250(text.toStdU16String());
}

} // namespace zynor
