/*
 * Draws numbers from Qt's global generator, giving 0 for a Range of zero or less, and formats
 * hexadecimal.
 */
#include "platform/core/Random.h"

#include <QRandomGenerator>

namespace Platform {

qint32 Random(qint32 Range) {
    return Range > 0 ? QRandomGenerator::global()->bounded(Range) : 0;
}

String IntToHex(quint32 Value, int Digits) {
    return String::number(Value, 16).toUpper().rightJustified(Digits, QLatin1Char('0'));
}

} // namespace Platform
