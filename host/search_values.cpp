/*
 * Defines the two shared search values; static storage starts both at zero.
 */
#include "host/search_values.h"

char *PreviouslyFound;
HWND FoundListSource;
