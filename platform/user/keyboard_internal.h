// The keyboard inside USER: the queue notes each key message it hands out (GetKeyState's
// state), TranslateMessage asks for the character of a key, automation and qvview ask for
// the key of a character.
#pragma once

#include <win16/menu.h>

#include <vector>

namespace win16::internal {

// A key message was taken from a queue: the state GetKeyState reads follows it.
void NoteKeyMessageTaken(const MSG &msg);
// The character that a press of the key types with the Shift, Ctrl and Caps Lock state that
// GetKeyState reads (the US layout), or -1 for none.
int KeyCharacter(WORD vk);

// A key of the US layout that types a sign: its virtual key, scan code and the sign without
// and with Shift.
struct KeyOfCharacter {
    WORD vk;
    BYTE scan;
    char plain;
    char shifted;
};
const std::vector<KeyOfCharacter> &UsLayout();
// The key (and whether Shift is needed) that types an ASCII character on the US layout;
// false for a character that no key types.
bool KeyForCharacter(char ch, WORD &vk, bool &shift);

// The accelerators of the current task (win16::SetTaskAccelerators) take the message:
// TranslateAccelerator answered TRUE.
bool TranslateTaskAccelerators(const MSG &msg);

} // namespace win16::internal
