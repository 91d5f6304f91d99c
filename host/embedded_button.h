// The embedded button's list of live windows, emptied when the QVBTN class is registered.
#pragma once

// Forgets every entry of the list of live buttons.
void ClearButtonTable();
