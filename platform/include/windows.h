// The 16-bit Windows API subset of this stand-in, with Windows 3.1 semantics.
#pragma once

#include "win16/types.h"
#include "win16/kernel.h"
#include "win16/user.h"
#include "win16/menu.h"
#include "win16/clipboard.h"
#include "win16/gdi.h"
#include "win16/shell.h"
