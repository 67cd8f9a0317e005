#include "frames/store/line_values.h"

namespace frames {

std::optional<double> LineValues::number(const QString& field) const {
    const db::Value v = value(field);
    if (v.isNull()) return std::nullopt;
    if (v.variant().typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = v.variant().toString().trimmed().toDouble(&ok);
        return ok ? std::optional<double>(d) : std::nullopt;
    }
    return v.asFloat();
}

QString LineValues::text(const QString& field) const { return value(field).asString(); }

}  // namespace frames
