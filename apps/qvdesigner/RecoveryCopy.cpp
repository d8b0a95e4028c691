/*
 * Keeps one recovery copy for each designer process, as a form file with a small JSON note beside
 * it. The process number in the file name ties a copy to its designer: writing and removing use
 * the number of this process, and the search for copies left behind skips numbers that are still
 * running. No list of copies is kept anywhere; the folder's contents are the whole state.
 */
#include "apps/qvdesigner/RecoveryCopy.h"

#include "platform/core/Classes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <algorithm>
#include <csignal>
#include <unistd.h>

namespace QV::Apps {
namespace {

// A copy is named after the designer's process, so that designers running
// at the same time keep theirs apart and a copy tells whether its designer
// still runs. Beside it, its source file and time.
Platform::String CopyName(qint64 Process) {
    return QDir(RecoveryFolder()).filePath(QStringLiteral("%1.qvform").arg(Process));
}

// Appended to the full name, as in "4711.qvform.json", so the "*.qvform" filter in
// LeftRecoveryCopies does not take a note for a copy.
Platform::String NoteName(const Platform::String& Copy) {
    return Copy + QStringLiteral(".json");
}

bool Running(qint64 Process) {
    // Signal 0 delivers nothing and only tests whether the process exists. EPERM means that it
    // does but belongs to another user, so it counts as running.
    return Process == QCoreApplication::applicationPid() ||
           (::kill(pid_t(Process), 0) == 0 || errno == EPERM);
}

} // namespace

Platform::String RecoveryFolder() {
    const QString Set = qEnvironmentVariable("QV_RECOVERY_DIR");
    // A variable that is set but empty counts as not set.
    if (!Set.isEmpty())
        return Set;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("recovery"));
}

void WriteRecoveryCopy(const QByteArray& Form, const Platform::String& Source) {
    QDir().mkpath(RecoveryFolder());
    const Platform::String Copy = CopyName(QCoreApplication::applicationPid());
    // The form goes first: if the note cannot be written afterwards, the copy itself is still
    // there and will be found.
    Platform::WriteFileAtomically(Copy, Form);
    const QJsonObject Note{
        {QStringLiteral("source"), Source},
        {QStringLiteral("written"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}};
    Platform::WriteFileAtomically(NoteName(Copy), QJsonDocument(Note).toJson());
}

void RemoveRecoveryCopy() {
    const Platform::String Copy = CopyName(QCoreApplication::applicationPid());
    QFile::remove(Copy);
    QFile::remove(NoteName(Copy));
}

std::vector<TRecoveryCopy> LeftRecoveryCopies() {
    std::vector<TRecoveryCopy> Left;
    const QDir Folder(RecoveryFolder());
    for (const QString& Name : Folder.entryList({QStringLiteral("*.qvform")}, QDir::Files)) {
        bool Number = false;
        // The part before the first dot must be a number: "4711.qvform" gives 4711, while
        // "draft.qvform" is passed over.
        const qint64 Process = Name.section(u'.', 0, 0).toLongLong(&Number);
        if (!Number || Running(Process))
            continue;
        TRecoveryCopy Copy{Folder.filePath(Name), {}, {}};
        QFile NoteFile(NoteName(Copy.FileName));
        // A copy whose note is missing or unreadable is still listed, with an empty source and an
        // invalid time.
        if (NoteFile.open(QIODevice::ReadOnly)) {
            const QJsonObject Note = QJsonDocument::fromJson(NoteFile.readAll()).object();
            Copy.Source = Note.value(QStringLiteral("source")).toString();
            Copy.Written = QDateTime::fromString(Note.value(QStringLiteral("written")).toString(),
                                                 Qt::ISODate);
        }
        Left.push_back(Copy);
    }
    // Invalid times compare as earlier than valid ones, so copies without a usable note come last.
    std::sort(Left.begin(), Left.end(),
              [](const auto& A, const auto& B) { return A.Written > B.Written; });
    return Left;
}

void RemoveRecoveryCopy(const TRecoveryCopy& Copy) {
    QFile::remove(Copy.FileName);
    QFile::remove(NoteName(Copy.FileName));
}

} // namespace QV::Apps
