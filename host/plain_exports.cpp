// Exports that a help file may register but that do no work of their own.
#include "host/exports.h"
#include "host/globals.h"

WORD ISW95(void) { return OnWindows95; }

void EXPORTBAG(WORD, WORD, WORD, WORD, WORD, WORD) {}

void INITW95EM(WORD) {}
