#include "platform/core/FileUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Platform {

String GetTempPath() {
    return IncludeTrailingPathDelimiter(QDir::tempPath());
}

String IncludeTrailingPathDelimiter(const String& Path) {
    return Path.endsWith(QLatin1Char('/')) ? Path : Path + QLatin1Char('/');
}

String ChangeFileExt(const String& FileName, const String& Extension) {
    const qsizetype Slash = FileName.lastIndexOf(QLatin1Char('/'));
    const qsizetype Dot = FileName.lastIndexOf(QLatin1Char('.'));
    return (Dot > Slash ? FileName.left(Dot) : FileName) + Extension;
}

bool FileExists(const String& FileName, bool FollowLink) {
    const QFileInfo Info(FileName);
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
