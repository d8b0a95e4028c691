// The package unit: the package information and the units' start-up and
// shut-down in the package's order.
#include "design/dclqvhtml.h"

#include "design/QV.Design.HTML.Register.h"
#include "design/wysiwyg/QV.Design.HTML.EditorX.h"

#include <array>
#include <iterator>

namespace {

using QV::Ide::TPackageInfo;

constexpr const char* Requires[] = {
    "dclstd190",      "designide190", "vclx190",  "vcl190",    "rtl190",
    "dclqvcommon190", "qvcommon190",  "vclie190", "qvhtml190",
};

struct TUnit {
    const char* Name;
    void (*Start)();
    void (*Finish)();
};

// The contained units in the order they start (order-sensitive): only the
// WYSIWYG unit has work, the browser engine it needs for the calling thread.
constexpr TUnit Units[] = {
    {"dclqvhtml", nullptr, nullptr},
    {"QV.Design.HTML.EditorX", &QV::Design::HTML::EditorX::Initialization,
     &QV::Design::HTML::EditorX::Finalization},
    {"QVRuntimeStartup", nullptr, nullptr},
    {"QV.Design.HTML.Editor", nullptr, nullptr},
    {"QV.Design.HTML.Highlighter", nullptr, nullptr},
    {"QV.Design.HTML.Register", nullptr, nullptr},
};

constexpr auto Contains = [] {
    std::array<const char*, std::size(Units)> Names{};
    for (std::size_t I = 0; I < std::size(Units); ++I)
        Names[I] = Units[I].Name;
    return Names;
}();

constexpr TPackageInfo Info = {
    QV::Ide::pfModule | QV::Ide::pfDesignOnly | QV::Ide::pfNeverBuild,
    int(std::size(Requires)),
    Requires,
    int(Contains.size()),
    Contains.data(),
    u"QV HTML Components 2026: design-time editors",
};

// How many units have started; a second Initialize starts nothing more, and
// Finalize finishes only what started.
std::size_t Started = 0;

} // namespace

extern "C" {

const TPackageInfo* GetPackageInfoTable() {
    return &Info;
}

void Initialize() {
    for (; Started < std::size(Units); ++Started)
        if (Units[Started].Start)
            Units[Started].Start();
}

void PackageLoad() {
    Initialize();
}

void Finalize() {
    for (; Started > 0; --Started)
        if (Units[Started - 1].Finish)
            Units[Started - 1].Finish();
}

void PackageUnload() {
    Finalize();
}

void QV_Design_HTML_Register_Register() {
    QV::Design::HTML::Register();
}
}
