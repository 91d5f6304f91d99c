// Dialog procedures of dialogs that are not built yet. Each answers FALSE (the dialog manager
// does the default); each is replaced by its dialog's own procedure.
#include "host/exports.h"
#include "host/globals.h"

