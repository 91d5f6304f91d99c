// The steps of a media window's creation and destruction, and its answers to the viewer.
#pragma once

#include <helpext.h>
#include <windows.h>

// Builds the window's record from its creation record and makes the MCI child window.
void CreateMedia(HWND window, const CREATESTRUCT *create);
// Closes the MCI child window (only for a class name with "MCI") and frees the record.
void DestroyMedia(HWND window);

// EWM_QUERYSIZE: the media window's client size converted to the target's resolution.
LRESULT QueryMediaSize(HWND window, HDC target, POINT *size);
// EWM_RENDER: a white bitmap of the window's size for CF_BITMAP, else 0.
LRESULT RenderMedia(HWND window, WPARAM format, const RENDERREQUEST *request);
