// The subcommands of qvhtml; each takes its arguments after the command name
// and returns the process exit status.
#pragma once

#include <QStringList>

namespace QV::Apps {

int RunEdit(const QStringList& Args);
int RunTokens(const QStringList& Args);
int RunHighlight(const QStringList& Args);

} // namespace QV::Apps
