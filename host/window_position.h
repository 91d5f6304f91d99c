// The viewer's window position that QVRESTORESIZE kept (host/window_position.cpp).
#pragma once

// Writes the kept value back into WIN.INI, when QVRESTORESIZE ran since the library loaded.
void PutBackWindowPosition();
