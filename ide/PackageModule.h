// A package loaded into the designer: the module is loaded, started and its
// units' registration procedures run once; freeing it finishes and unloads it.
#pragma once

#include "ide/PackageInfo.h"
#include "ide/Registration.h"
#include "platform/core/SysUtils.h"

#include <QLibrary>
#include <QStringList>
#include <memory>
#include <vector>

namespace QV::Ide {

using Platform::String;

// A module that cannot be loaded as a package; the message names the file
// and the reason.
class EPackageError : public Platform::Exception {
    using Platform::Exception::Exception;
};

// The exported name of a unit's registration procedure: the unit's dotted
// name with dots as underscores, then "_Register".
QByteArray RegisterProcName(const QByteArray& Unit);

class TPackageModule {
public:
    // Loads FileName, runs Initialize and then the registration procedure of
    // every contained unit that has one, in unit order. Raises EPackageError
    // when the file is not a package, or the error of a failing Register
    // (after finishing and unloading the module again).
    explicit TPackageModule(const String& FileName);
    // Takes the package's registrations back from the designer, runs
    // Finalize and unloads the module. Packages go in the reverse order of
    // their loading, and nothing of the package may be in use by then.
    ~TPackageModule();
    TPackageModule(const TPackageModule&) = delete;
    TPackageModule& operator=(const TPackageModule&) = delete;

    String FileName() const { return FFileName; }
    // The module's name without folder, "lib" prefix and suffix.
    String Name() const;
    String Description() const { return FDescription; }
    std::uint32_t Flags() const { return FFlags; }
    QStringList Requires() const { return FRequires; }
    QStringList Contains() const { return FContains; }

private:
    String FFileName;
    std::unique_ptr<QLibrary> FLibrary;
    TPackageProc FFinalize = nullptr;
    TDesignRegistry::TMark FMark{};
    std::uint32_t FFlags = 0;
    String FDescription;
    QStringList FRequires;
    QStringList FContains;
};

// The packages a designer has loaded; they go in the reverse order of loading.
class TPackageList {
public:
    TPackageList() = default;
    ~TPackageList();
    TPackageList(const TPackageList&) = delete;
    TPackageList& operator=(const TPackageList&) = delete;

    // Loads the package; raises EPackageError and keeps nothing when it fails.
    void Load(const String& FileName);
    const std::vector<std::unique_ptr<TPackageModule>>& Items() const { return FItems; }

private:
    std::vector<std::unique_ptr<TPackageModule>> FItems;
};

} // namespace QV::Ide
