// The package's entry points, as the designer finds them in the module, and a
// guard for programs that link the package instead of loading it.
#pragma once

#include "ide/PackageInfo.h"

extern "C" {
const QV::Ide::TPackageInfo* GetPackageInfoTable();
// Starts the contained units in unit order; PackageLoad is the same.
void Initialize();
void PackageLoad();
// Finishes the started units in reverse order; PackageUnload is the same.
void Finalize();
void PackageUnload();
// The registration procedure of unit QV.Design.HTML.Register.
void QV_Design_HTML_Register_Register();
}

namespace QV::Design::HTML {

// Runs the package's start-up for its lifetime, as a designer does between
// loading and unloading it.
class TPackageSession {
public:
    TPackageSession() { Initialize(); }
    ~TPackageSession() { Finalize(); }
    TPackageSession(const TPackageSession&) = delete;
    TPackageSession& operator=(const TPackageSession&) = delete;
};

} // namespace QV::Design::HTML
