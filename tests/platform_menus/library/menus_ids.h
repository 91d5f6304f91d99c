// The ids of the menus test library's resources.
#pragma once

#define IDM_OPEN 101
#define IDM_PRINT 102
#define IDM_EXIT 103
#define IDM_COPY 201
#define IDM_WRAP 202
#define IDM_FONT_SMALL 211
#define IDM_FONT_LARGE 212
#define IDM_ABOUT 301

#define IDC_CHECK 401
#define IDC_RADIO_A 402
#define IDC_RADIO_B 403
#define IDC_RADIO_C 404
#define IDC_NAME 405
#define IDC_APPLY 406
#define IDC_KIND 407
#define IDC_NOTES 408
