/*
 * Turns failed assertions and failing result codes into exceptions with a readable text.
 */
#include "platform/core/SysUtils.h"

namespace Platform {

void AssertionFailed(const String& Msg, const String& Unit, int Line) {
    throw EAssertionFailed(QStringLiteral("%1 (%2, line %3)").arg(Msg, Unit).arg(Line));
}

void OleCheck(HRESULT Result, const String& What) {
    // Failure is the sign bit, so S_FALSE (1) passes just as S_OK does.
    if (Result >= 0)
        return;
    String Text;
    switch (quint32(Result)) {
    case 0x80004005u:
        Text = QStringLiteral("Unspecified error");
        break;
    case 0x80004002u:
        Text = QStringLiteral("No such interface supported");
        break;
    case 0x80070057u:
        Text = QStringLiteral("The parameter is incorrect");
        break;
    default:
        Text =
            QStringLiteral("OLE error %1").arg(quint32(Result), 8, 16, QLatin1Char('0')).toUpper();
    }
    // With What "Open", code 0x80004005 reads "Open: Unspecified error".
    if (!What.isEmpty())
        Text = What + QStringLiteral(": ") + Text;
    throw EOleSysError(Text, Result);
}

} // namespace Platform
