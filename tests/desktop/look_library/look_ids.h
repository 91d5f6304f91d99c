// Control ids of the look library's dialog.
#pragma once

#define IDC_LOOK_TEXT 201
#define IDC_LOOK_CHECK 202
#define IDC_LOOK_EDIT 203
#define IDC_LOOK_LIST 204
#define IDC_LOOK_COMBO 205
#define IDC_LOOK_BUTTON 206
#define IDC_LOOK_GROUP 207
#define IDC_LOOK_RADIO 208
#define IDC_LOOK_RADIO2 209
