// The control ids of the Windows 95 viewer's dialogs (winhelp95.rc).
#pragma once

// Help Topics, for all its tabs: the tab control, and the buttons below it (IDOK is the
// first one: Display, Open or Close).
#define IDC_TABS 200
#define IDC_PRINT 105
// The Contents tab.
#define IDC_CONTENTS_HINT 210
#define IDC_CONTENTS_TREE 211
// The Index tab.
#define IDC_INDEX_STEP1 220
#define IDC_INDEX_FIELD 221
#define IDC_INDEX_STEP2 222
#define IDC_INDEX_LIST 223
// The Find tab.
#define IDC_FIND_STEP1 230
#define IDC_FIND_FIELD 231
#define IDC_FIND_CLEAR 232
#define IDC_FIND_STEP2 233
#define IDC_FIND_WORDS 234
#define IDC_FIND_STEP3 235
#define IDC_FIND_TOPICS 236
#define IDC_FIND_STATUS 237
// Topics Found.
#define IDC_FOUND_LIST 103
// The word list's progress.
#define IDC_WORDS_TEXT 240
#define IDC_WORDS_PROGRESS 241
