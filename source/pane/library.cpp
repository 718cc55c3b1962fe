/*
 * Defines the shared start-up status, which holds E_ARG before attach.
 */
#include "library.h"

#include "brindle.h"

int32_t InitStatus = E_ARG;
