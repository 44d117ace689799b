#pragma once

#pragma GCC visibility push(default)
// The keyboard without a device: a queue of key events that the headless
// driver fills and the input module drains once per frame, in the order they
// were posted. Key codes are the keyboard's scan codes as the input library
// numbers them (1 Escape, 28 Enter, 57 Space, 30 A, 32 D, 17 W, 31 S, 200 up,
// 203 left, 205 right, 208 down, 219 and 220 the Windows keys); text is the
// character the key types, 0 for none.

struct stHeadlessKey
{
    int key;
    bool down;
    unsigned int text;
};

void PostHeadlessKey(int key, bool down, unsigned int text);
// Takes the oldest key event; false when none is waiting.
bool TakeHeadlessKey(stHeadlessKey& event);
int GetHeadlessKeyCount();
void ClearHeadlessKeys();
#pragma GCC visibility pop
