// What the test library's start-up routine was given, read by the tests through the
// library's export TESTSTARTUPARGS.
#pragma once

#include <windows.h>

struct TestStartupArgs {
    int calls;
    HINSTANCE instance;
    WORD dataSegment;
    WORD heapSize;
    char commandLine[32];
    char firstString[64]; // string 1 of its own string table, loaded during start-up
    HINSTANCE moduleHandle; // GetModuleHandle of its own module name, during start-up
};

typedef const TestStartupArgs *(*TestStartupArgsProc)(void);
