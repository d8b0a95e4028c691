/*
 * Parses the arguments of one command and, when that fails, finds the user's own spelling of the
 * unknown option. UnknownArgument reads what ParseCommand left in the parser, so ParseCommand has
 * to run first.
 */
#include "apps/qvhtml/CommandLine.h"

namespace QV::Apps {

bool ParseCommand(QCommandLineParser& Parser, const QStringList& Args, int MaxFiles) {
    Parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Qt's parser reads the program's name from the first argument.
    if (!Parser.parse(QStringList{QStringLiteral("qvhtml")} + Args))
        return false;
    return Parser.unknownOptionNames().isEmpty() && Parser.positionalArguments().size() <= MaxFiles;
}

QString UnknownArgument(const QCommandLineParser& Parser, const QStringList& Args) {
    const QStringList Unknown = Parser.unknownOptionNames();
    if (Unknown.isEmpty())
        return {};
    for (const QString& A : Args) {
        QString Name = A;
        while (Name.startsWith(QLatin1Char('-')))
            Name.remove(0, 1);
        // For --colour=red the name compared is colour, and the whole argument is returned.
        if (Name.section(QLatin1Char('='), 0, 0) == Unknown.first())
            return A;
    }
    return QStringLiteral("--") + Unknown.first();
}

} // namespace QV::Apps
