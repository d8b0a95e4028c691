// The temporary folder: TMPDIR when it names a usable folder, never the root
// or the working folder when it does not.
#include "platform/core/FileUtils.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace Platform;

// Sets TMPDIR for one scope and puts the old value back.
class TTmpDirScope {
public:
    explicit TTmpDirScope(const QByteArray& Value) {
        if (qEnvironmentVariableIsSet("TMPDIR"))
            FOld = qgetenv("TMPDIR");
        qputenv("TMPDIR", Value);
    }
    ~TTmpDirScope() {
        if (FOld)
            qputenv("TMPDIR", *FOld);
        else
            qunsetenv("TMPDIR");
    }
    TTmpDirScope(const TTmpDirScope&) = delete;
    TTmpDirScope& operator=(const TTmpDirScope&) = delete;

private:
    std::optional<QByteArray> FOld;
};

TEST(TempPathTest, AnUnusableTmpDirFallsBackToTheSystemFolder) {
    QTemporaryDir Usable;
    const struct {
        QByteArray TmpDir;
        QString Expected;
    } Cases[] = {
        {Usable.path().toUtf8(), Usable.path() + QLatin1Char('/')},
        {"/no/such/folder", QStringLiteral("/tmp/")},
        {"relative/folder", QStringLiteral("/tmp/")},
        {".", QStringLiteral("/tmp/")},
        {"", QStringLiteral("/tmp/")},
    };
    for (const auto& C : Cases) {
        const TTmpDirScope Scope(C.TmpDir);
        EXPECT_EQ(GetTempPath(), C.Expected) << C.TmpDir.constData();
    }
}

} // namespace
