/*
 * Edits file names as plain text and answers questions about paths with Qt's file classes. The
 * name functions never look at the disk, so they work for files that do not exist; the queries
 * reflect the file system at the moment of the call.
 */
#include "platform/core/FileUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace Platform {

namespace {

bool IsWritableDirectory(const QString& Path) {
    const QFileInfo Info(Path);
    return !Path.isEmpty() && Info.isAbsolute() && Info.isDir() && Info.isWritable();
}

} // namespace

// Qt answers an empty path for a TMPDIR that is missing and the working
// folder for a relative one; the system's own folder stands in then, never
// the root or the working folder.
String GetTempPath() {
    QStringList Candidates;
    // With TMPDIR unset or relative, tempPath is not even asked and /tmp is the sole candidate.
    if (QDir::isAbsolutePath(qEnvironmentVariable("TMPDIR")))
        Candidates << QDir::tempPath();
    Candidates << QStringLiteral("/tmp");
    for (const QString& Candidate : Candidates) {
        if (IsWritableDirectory(Candidate))
            return IncludeTrailingPathDelimiter(Candidate);
    }
    throw EInOutError(QStringLiteral("No writable temporary folder: TMPDIR (%1) and /tmp fail")
                          .arg(qEnvironmentVariable("TMPDIR")));
}

String IncludeTrailingPathDelimiter(const String& Path) {
    return Path.endsWith(QLatin1Char('/')) ? Path : Path + QLatin1Char('/');
}

String ExtractFilePath(const String& FileName) {
    const qsizetype Slash = FileName.lastIndexOf(QLatin1Char('/'));
    // Slash + 1 keeps the delimiter: "/a/b.txt" gives "/a/".
    return Slash < 0 ? String() : FileName.left(Slash + 1);
}

String FilePathToURL(const String& Path) {
    return QUrl::fromLocalFile(Path).toString(QUrl::FullyEncoded);
}

String ChangeFileExt(const String& FileName, const String& Extension) {
    const qsizetype Slash = FileName.lastIndexOf(QLatin1Char('/'));
    const qsizetype Dot = FileName.lastIndexOf(QLatin1Char('.'));
    // A dot counts only after the last slash: "/a.d/b" has its dot at 2 and its slash at 4, so
    // Extension is appended to the whole name.
    return (Dot > Slash ? FileName.left(Dot) : FileName) + Extension;
}

bool FileExists(const String& FileName, bool FollowLink) {
    const QFileInfo Info(FileName);
    // Must come first, as exists() follows the link and is false for a broken one.
    if (!FollowLink && Info.isSymLink())
        return true;
    return Info.exists() && !Info.isDir();
}

bool DirectoryExists(const String& Directory) {
    return QFileInfo(Directory).isDir();
}

bool DeleteFile(const String& FileName) {
    return QFile::remove(FileName);
}

} // namespace Platform
