/*
 * Decodes two build-time macros as UTF-8, afresh on each call.
 */
#include "ui/platform/MakerInfo.h"

namespace ui {

QString MakerName()
{
    return QString::fromUtf8(TAMSORIL_MAKER_NAME);
}

QString MakerUrl()
{
    return QString::fromUtf8(TAMSORIL_MAKER_URL);
}

} // namespace ui
