// The arguments of one qvhtml command, read by Qt's command-line parser.
#pragma once

#include <QCommandLineParser>
#include <QStringList>

namespace QV::Apps {

// Parses Args (what follows the command name) with the options already added
// to Parser. False for an unknown option, an option without its value, or
// more than MaxFiles file arguments.
bool ParseCommand(QCommandLineParser& Parser, const QStringList& Args, int MaxFiles);

// The argument as it was given that Parser did not know, for the message.
QString UnknownArgument(const QCommandLineParser& Parser, const QStringList& Args);

} // namespace QV::Apps
