#pragma once

// FIELD=VALUE assignments to a Smart settings record, as the Smart commands take them: the
// record's numeric fields under their own names (decimal or 0x-prefixed, within the field's
// range) and `channelOrder=a,b,c,d` (each a byte, 0..255).

#include "params/smart/smart_settings.h"

#include <QString>
#include <QStringList>

namespace lxtool {

// The field names an assignment may use.
QStringList smartRecordFieldNames();
// Sets one field of `record`; false (with a message) for an unknown field or a value out of its
// range.
bool setSmartRecordField(CSmartSettings& record, const QString& assignment);

} // namespace lxtool
