// VersionBrd and SupportBrd: which interface the library speaks, and
// whether it could start its window system.
#include "brindle.h"
#include "library.h"

extern "C" {

BRD_EXPORT int32_t BRDAPI VersionBrd(void) { return InterfaceVersion; }

BRD_EXPORT int32_t BRDAPI SupportBrd(int32_t version) {
    return version == InterfaceVersion ? InitStatus : E_ARG;
}

} // extern "C"
