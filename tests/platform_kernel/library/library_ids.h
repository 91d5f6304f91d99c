// Ids of the test library's resources.
#define IDS_GREETING 1
#define IDS_LONG 2
#define IDS_ESCAPES 3
#define IDD_NUMBERED 300
#define IDC_NAME 101
#define IDC_LIST 102
