// A window holding the controls of the Full Text Search dialog that the full-text search
// reads (terms, operators, options) and fills (the found list), for the programs that run a
// search without the dialog: qvfind and the benchmarks. The list box is a real list box.
#pragma once

#include <windows.h>

namespace qvfind {

struct FormQuery {
    const char *terms[3] = {"", "", ""};
    int ops[2] = {0, 0};        // 0 AND, 1 OR, 2 NEAR, 3 but NOT
    bool matchCase = false;
    bool titlesOnly = false;
    bool previously = false;
    bool groupRight = false;
    const char *nearWords = "8";
};

// Makes the window for the current task.
HWND CreateSearchForm();
// Puts the query into the form's controls.
void SetFormQuery(HWND form, const FormQuery &query);

} // namespace qvfind
