#pragma once

#include "platform/codec.h"

#include <QString>

#include <string>
#include <string_view>

namespace zynor {

// The crossing between the program's Windows-1250 texts and a widget's QString.

inline QString FromCp1250(std::string_view bytes)
{
    return QString::fromStdU16String(DecodeCp1250(bytes));
}

inline std::string ToCp1250(const QString& text)
{
    return EncodeCp1250(text.toStdU16String());
}

} // namespace zynor
