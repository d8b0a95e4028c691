// File names and file-system queries: the temporary directory, extensions,
// existence checks and deletion.
#pragma once

#include "platform/core/SysUtils.h"

namespace Platform {

// The system's temporary directory, ending with a path delimiter: TMPDIR
// when it names a writable folder, else /tmp. Raises EInOutError when
// neither is writable.
String GetTempPath();
String IncludeTrailingPathDelimiter(const String& Path);
// The folder of a file name, with its path delimiter; empty for a bare name.
String ExtractFilePath(const String& FileName);
// A "file:" URL for an absolute path, with what a URL cannot hold escaped.
String FilePathToURL(const String& Path);
// Replaces the extension of the last path element (from its last dot), or
// appends Extension when it has none.
String ChangeFileExt(const String& FileName, const String& Extension);
// True for an existing file that is not a directory. Without FollowLink a
// symbolic link counts as a file whether or not its target exists.
bool FileExists(const String& FileName, bool FollowLink = true);
bool DirectoryExists(const String& Directory);
// Removes a file (a symbolic link itself, not its target); false on failure.
bool DeleteFile(const String& FileName);

} // namespace Platform
