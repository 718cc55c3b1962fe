// The recorder's version record lives beside its main loop, which the fuzz
// programs do not link; the help text they may print reads this one.
#include "version_record.h"

extern const VersionRecord WendleVersion;
const VersionRecord WendleVersion = {"VRKVER", "K-REED WENDLE", "fuzz", "", "", "", "", ""};
