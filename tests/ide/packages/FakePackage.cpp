// A package for the host's tests: it logs its entry points, registers one
// component, and can be told to fail its registration.
#include "ide/PackageInfo.h"
#include "ide/Registration.h"

#include <string>

namespace {

std::string Log;
bool FailRegister = false;

class TFakeComponent : public Platform::TComponent {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFakeComponent(Platform::TComponent* AOwner) : TComponent(AOwner) {}
};

constexpr const char* Requires[] = {"qvide"};
constexpr const char* Contains[] = {"FakePackage", "Fake.Units.Register"};
constexpr QV::Ide::TPackageInfo Info = {
    QV::Ide::pfModule | QV::Ide::pfDesignOnly, 1, Requires, 2, Contains, u"Fake package",
};

} // namespace

extern "C" {
const QV::Ide::TPackageInfo* GetPackageInfoTable() {
    return &Info;
}
void Initialize() {
    Log += "Initialize;";
}
void Finalize() {
    Log += "Finalize;";
}
void Fake_Units_Register_Register() {
    Log += "Register;";
    QV::Ide::RegisterComponents(QStringLiteral("Fake"), {&TFakeComponent::staticMetaObject});
    if (FailRegister)
        throw Platform::Exception(QStringLiteral("the page is full"));
}
const char* FakePackageLog() {
    return Log.c_str();
}
void FakePackageFailRegister(bool Value) {
    FailRegister = Value;
}
}

#include "FakePackage.moc"
