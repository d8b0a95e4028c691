/*
 * Opens the named source, reads all of its bytes and only then decodes them. The first step that
 * fails prints one message with the source and the reason, and ends the call with nothing.
 */
#include "apps/qvhtml/InputText.h"

#include "platform/core/Classes.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace QV::Apps {
namespace {

void ReportUnreadable(const QString& What, const QString& Reason) {
    std::fprintf(stderr, "qvhtml: cannot read %s: %s\n", What.toLocal8Bit().constData(),
                 Reason.toLocal8Bit().constData());
}

} // namespace

std::optional<Platform::String> ReadInputText(const QString& FileName) {
    // Only a bare dash means standard input; a file of that name can be given as ./- instead.
    const bool FromStdin = FileName == QLatin1String("-");
    const QString What = FromStdin ? QStringLiteral("standard input")
                                   : QLatin1Char('\'') + FileName + QLatin1Char('\'');
    // Opening a directory succeeds on some systems; reading it never does.
    if (!FromStdin && QFileInfo(FileName).isDir()) {
        ReportUnreadable(What, QStringLiteral("Is a directory"));
        return std::nullopt;
    }
    QFile File(FromStdin ? QString() : FileName);
    const bool Opened =
        FromStdin ? File.open(stdin, QIODevice::ReadOnly) : File.open(QIODevice::ReadOnly);
    if (!Opened) {
        ReportUnreadable(What, File.errorString());
        return std::nullopt;
    }
    const QByteArray Bytes = File.readAll();
    // An empty array can also come from an empty file, so the error state tells a failed read
    // apart.
    if (File.error() != QFileDevice::NoError) {
        ReportUnreadable(What, File.errorString());
        return std::nullopt;
    }
    return Platform::DecodeText(Bytes);
}

} // namespace QV::Apps
