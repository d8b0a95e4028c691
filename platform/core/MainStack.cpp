#include "platform/core/MainStack.h"

#include <algorithm>
#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>

namespace Platform {

void ReserveMainStack(char** argv, std::size_t Bytes) {
    rlimit Limit{};
    if (getrlimit(RLIMIT_STACK, &Limit) != 0 || Limit.rlim_cur == RLIM_INFINITY ||
        Limit.rlim_cur >= Bytes)
        return;
    // Started anew once at most: a limit that did not take is lived with.
    static const char* const Marker = "QV_MAIN_STACK_RESERVED";
    if (std::getenv(Marker))
        return;
    const rlim_t Wanted =
        Limit.rlim_max == RLIM_INFINITY ? Bytes : std::min<rlim_t>(Bytes, Limit.rlim_max);
    if (Wanted <= Limit.rlim_cur)
        return;
    Limit.rlim_cur = Wanted;
    if (setrlimit(RLIMIT_STACK, &Limit) != 0)
        return;
    setenv(Marker, "1", 1);
    execv("/proc/self/exe", argv);
}

} // namespace Platform
