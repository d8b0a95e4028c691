// The information a package gives the designer that loads it, and the names
// and signatures of a package module's entry points. The layout is plain C so
// that a package and its host agree on it without sharing code.
#pragma once

#include <cstdint>

namespace QV::Ide {

enum TPackageFlag : std::uint32_t {
    pfModule = 0x1,     // a package module, not an application
    pfDesignOnly = 0x2, // loaded by designers only, never by programs at run time
    pfNeverBuild = 0x4, // never rebuilt implicitly when a package it requires changes
};

struct TPackageInfo {
    std::uint32_t Flags;
    // The packages this one needs, in the order they are loaded.
    int RequiresCount;
    const char* const* Requires;
    // The units the package contains, in the order they start.
    int ContainsCount;
    const char* const* Contains;
    // Shown in the designer's package list; UTF-16, zero-terminated.
    const char16_t* Description;
};

using TGetPackageInfoTable = const TPackageInfo* (*)();
using TPackageProc = void (*)();

inline constexpr const char* sGetPackageInfoTable = "GetPackageInfoTable";
inline constexpr const char* sInitialize = "Initialize";
inline constexpr const char* sFinalize = "Finalize";

} // namespace QV::Ide
