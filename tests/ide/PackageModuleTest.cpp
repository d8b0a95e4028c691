// Loading packages as the designer does: the order of the entry points, the
// package information, and the modules that cannot be loaded.
#include "ide/PackageModule.h"
#include "ide/Registration.h"
#include "platform/browser/ActiveX.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace QV::Tests {
namespace {

using Ide::EPackageError;
using Ide::TPackageList;

// Keeps the fake package loaded after the designer lets it go (the dynamic
// linker counts each opening), so that its log can still be read; it also
// sets the package's behaviour before the designer loads it.
class TPackageProbe {
public:
    TPackageProbe() : FHandle(dlopen(QV_FAKE_PACKAGE, RTLD_NOW)) {
        EXPECT_NE(FHandle, nullptr) << dlerror();
    }
    ~TPackageProbe() {
        FailRegister(false);
        dlclose(FHandle);
    }
    std::string Log() { return Resolve<const char* (*)()>("FakePackageLog")(); }
    void FailRegister(bool Value) { Resolve<void (*)(bool)>("FakePackageFailRegister")(Value); }

private:
    template <class T> T Resolve(const char* Name) {
        return reinterpret_cast<T>(dlsym(FHandle, Name));
    }
    void* FHandle;
};

class PackageModuleTest : public testing::Test {
protected:
    void SetUp() override { Ide::DesignRegistry().Clear(); }
    void TearDown() override { Ide::DesignRegistry().Clear(); }
    static std::size_t FakeClasses() {
        return Ide::DesignRegistry().PaletteClasses(QStringLiteral("Fake")).size();
    }
};

TEST_F(PackageModuleTest, LoadsStartsRegistersOnceAndFinishesBeforeUnloading) {
    TPackageProbe Probe;
    const std::string Before = Probe.Log();
    {
        TPackageList Packages;
        Packages.Load(QStringLiteral(QV_FAKE_PACKAGE));
        EXPECT_EQ(Probe.Log(), Before + "Initialize;Register;");
        EXPECT_EQ(FakeClasses(), 1u);
        const Ide::TPackageModule& P = *Packages.Items().at(0);
        EXPECT_EQ(P.Name(), "qv_fake_package");
        EXPECT_EQ(P.Description(), "Fake package");
        EXPECT_EQ(P.Requires(), QStringList({"qvide"}));
        EXPECT_EQ(P.Contains(), QStringList({"FakePackage", "Fake.Units.Register"}));
        EXPECT_EQ(P.Flags(), Ide::pfModule | Ide::pfDesignOnly);
    }
    EXPECT_EQ(Probe.Log(), Before + "Initialize;Register;Finalize;");
    // What the package registered went with it.
    EXPECT_EQ(FakeClasses(), 0u);
}

TEST_F(PackageModuleTest, AFailingRegistrationIsReportedAndTheModuleFinishedAndTakenBack) {
    TPackageProbe Probe;
    Probe.FailRegister(true);
    const std::string Before = Probe.Log();
    TPackageList Packages;
    try {
        Packages.Load(QStringLiteral(QV_FAKE_PACKAGE));
        ADD_FAILURE() << "loaded";
    } catch (const EPackageError& E) {
        EXPECT_TRUE(E.Message().contains(QV_FAKE_PACKAGE)) << E.Message().toStdString();
        EXPECT_TRUE(E.Message().contains("its registration failed: the page is full"))
            << E.Message().toStdString();
    }
    EXPECT_EQ(Probe.Log(), Before + "Initialize;Register;Finalize;");
    EXPECT_TRUE(Packages.Items().empty());
    EXPECT_EQ(FakeClasses(), 0u);
}

// Whether the browser runtime runs: a first start answers S_OK, a further
// one S_FALSE; the probe is taken back at once.
bool BrowserRuntimeRuns() {
    const Platform::HRESULT Result = Platform::OleInitialize(nullptr);
    Platform::OleUninitialize();
    return Result == Platform::S_FALSE;
}

// The QV HTML package itself, loaded as the designer loads it: its 15
// classes are registered and the browser runtime runs while it is loaded,
// started and stopped once.
TEST_F(PackageModuleTest, TheRealPackageRegistersItsClassesAndRunsTheBrowserWhileLoaded) {
    ASSERT_FALSE(BrowserRuntimeRuns());
    {
        TPackageList Packages;
        Packages.Load(QStringLiteral(QV_REAL_PACKAGE));
        const Ide::TPackageModule& P = *Packages.Items().at(0);
        EXPECT_EQ(P.Name(), "dclqvhtml190");
        EXPECT_EQ(P.Flags(), Ide::pfModule | Ide::pfDesignOnly | Ide::pfNeverBuild);
        EXPECT_EQ(Ide::DesignRegistry().PaletteClasses(QStringLiteral("QV HTML")).size(), 15u);
        EXPECT_TRUE(BrowserRuntimeRuns());
    }
    EXPECT_FALSE(BrowserRuntimeRuns());
    EXPECT_TRUE(Ide::DesignRegistry().PaletteClasses(QStringLiteral("QV HTML")).empty());
}

TEST_F(PackageModuleTest, ModulesThatAreNoPackagesAreNamedWithTheReason) {
    const struct {
        QString File;
        QString Reason;
    } Cases[] = {
        {QStringLiteral("/nonexistent/libmissing.so"), QStringLiteral("the file does not exist")},
        {QStringLiteral(QV_NOT_A_PACKAGE),
         QStringLiteral("it is not a package (it exports no GetPackageInfoTable)")},
        {QStringLiteral(QV_NOT_A_LIBRARY), QStringLiteral("Cannot load package")},
    };
    for (const auto& Case : Cases) {
        TPackageList Packages;
        try {
            Packages.Load(Case.File);
            ADD_FAILURE() << Case.File.toStdString();
        } catch (const EPackageError& E) {
            EXPECT_TRUE(E.Message().startsWith("Cannot load package " + Case.File + ": "))
                << E.Message().toStdString();
            EXPECT_TRUE(E.Message().contains(Case.Reason)) << E.Message().toStdString();
        }
        EXPECT_TRUE(Packages.Items().empty());
    }
}

} // namespace
} // namespace QV::Tests
