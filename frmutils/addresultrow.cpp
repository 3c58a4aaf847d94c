#include "frmutils/addresultrow.h"

#include <utility>

namespace zynor {

void AddResultRow(std::string text, ResultSink& list, int icon)
{
    list.AppendText(std::move(text), icon);
}

} // namespace zynor
