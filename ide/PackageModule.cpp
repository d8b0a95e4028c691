/*
 * Loads a package library, checks its entry points, copies its information, starts it and calls
 * the register procedure of each unit it contains. A mark taken in the design registry before the
 * start tells what the module added. Taking a module down goes the other way: roll back to the
 * mark, finalize, unload. Because marks build on each other, modules should leave in the reverse
 * order of loading, as TPackageList does.
 */
#include "ide/PackageModule.h"

#include "ide/Registration.h"

#include <QFileInfo>
#include <optional>

namespace QV::Ide {
namespace {

// Copies the names, so they stay valid after the module and its tables are unloaded.
QStringList NameList(int Count, const char* const* Names) {
    QStringList Result;
    for (int I = 0; I < Count; ++I)
        Result << QString::fromUtf8(Names[I]);
    return Result;
}

// Takes back what a started module registered, finishes and unloads it,
// also when its registration fails half way.
class TStartedModule {
public:
    TStartedModule(QLibrary& Library, TPackageProc Finalize, const TDesignRegistry::TMark& Mark)
        : FLibrary(Library), FFinalize(Finalize), FMark(Mark) {}
    ~TStartedModule() {
        // Null after Keep, when the module stays loaded.
        if (!FFinalize)
            return;
        // Registrations may refer to the module's code and go first; Finalize is itself module
        // code and must run before the unload.
        DesignRegistry().RollBack(FMark);
        FFinalize();
        FLibrary.unload();
    }
    void Keep() { FFinalize = nullptr; }

private:
    QLibrary& FLibrary;
    TPackageProc FFinalize;
    TDesignRegistry::TMark FMark;
};

} // namespace

// "Grids.Main" gives "Grids_Main_Register".
QByteArray RegisterProcName(const QByteArray& Unit) {
    QByteArray Name = Unit;
    Name.replace('.', '_');
    return Name + "_Register";
}

TPackageModule::TPackageModule(const String& FileName)
    : FFileName(FileName), FLibrary(std::make_unique<QLibrary>(FileName)) {
    // Always throws, so the code after a call to it can rely on what was checked.
    const auto Fail = [&](const String& Reason) {
        throw EPackageError(QStringLiteral("Cannot load package %1: %2").arg(FileName, Reason));
    };
    if (!QFileInfo::exists(FileName))
        Fail(QStringLiteral("the file does not exist."));
    if (!FLibrary->load())
        Fail(FLibrary->errorString() + QLatin1Char('.'));
    const auto Info =
        reinterpret_cast<TGetPackageInfoTable>(FLibrary->resolve(sGetPackageInfoTable));
    const auto Initialize = reinterpret_cast<TPackageProc>(FLibrary->resolve(sInitialize));
    const auto Finalize = reinterpret_cast<TPackageProc>(FLibrary->resolve(sFinalize));
    const char* Missing = !Info         ? sGetPackageInfoTable
                          : !Initialize ? sInitialize
                          : !Finalize   ? sFinalize
                                        : nullptr;
    if (Missing) {
        // The destructor does not run for a constructor that throws, so the library is unloaded by
        // hand.
        FLibrary->unload();
        Fail(QStringLiteral("it is not a package (it exports no %1).").arg(QLatin1String(Missing)));
    }
    const TPackageInfo* Table = Info();
    FFlags = Table->Flags;
    FDescription = Table->Description ? QString::fromUtf16(Table->Description) : String();
    FRequires = NameList(Table->RequiresCount, Table->Requires);
    FContains = NameList(Table->ContainsCount, Table->Contains);

    // Taken before Initialize, so that anything registered while starting is rolled back too.
    FMark = DesignRegistry().Mark();
    Initialize();
    // What a failing registration raised may belong to the module, which is
    // gone once the guard is: only its text is kept.
    std::optional<String> Failure;
    {
        TStartedModule Started(*FLibrary, Finalize, FMark);
        // The try stands inside the guard's scope: the exception is read and destroyed while the
        // module is still loaded, and only then does the guard unload it.
        try {
            // A unit that exports no register procedure is passed over.
            for (const QString& Unit : FContains)
                if (const auto Register = reinterpret_cast<TPackageProc>(
                        FLibrary->resolve(RegisterProcName(Unit.toUtf8()))))
                    Register();
            Started.Keep();
        } catch (const Platform::Exception& E) {
            Failure = E.Message();
        } catch (const std::exception& E) {
            Failure = QString::fromLocal8Bit(E.what());
        } catch (...) {
            Failure = QStringLiteral("an unknown error");
        }
    }
    if (Failure)
        Fail(QStringLiteral("its registration failed: %1").arg(*Failure));
    // Set last, once nothing more can throw; the destructor calls it without a test.
    FFinalize = Finalize;
}

TPackageModule::~TPackageModule() {
    DesignRegistry().RollBack(FMark);
    FFinalize();
    FLibrary->unload();
}

TPackageList::~TPackageList() {
    // The last loaded goes first, an order the vector's own destructor does not promise.
    while (!FItems.empty())
        FItems.pop_back();
}

void TPackageList::Load(const String& FileName) {
    // If the constructor raises, nothing is added to the list.
    FItems.push_back(std::make_unique<TPackageModule>(FileName));
}

String TPackageModule::Name() const {
    // "libgrids.so.1" becomes "libgrids.so", then "grids.so", then "grids".
    String Base = QFileInfo(FFileName).completeBaseName();
    if (Base.startsWith(QLatin1String("lib")))
        Base.remove(0, 3);
    return Base.section(QLatin1Char('.'), 0, 0);
}

} // namespace QV::Ide
