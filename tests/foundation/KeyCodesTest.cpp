/*
 * Checks that each of the game's key constants holds the same number as the input library's code
 * for that key. The table pairs a printable name with both values, and the single test walks every
 * row and reports any row whose two numbers differ.
 */
#include <gtest/gtest.h>

#include <OISKeyboard.h>

#include "foundation/KeyCodes.h"

namespace
{
// Every key the game and the input stand-ins name, beside the input
// library's own code for it.
const struct
{
    // Streamed into a failing check, so the report says which key disagrees instead of only
    // showing two bare numbers.
    const char* name;
    // The game's constant for the key, from foundation/KeyCodes.h.
    int ours;
    // The input library's code. Some rows pair differently spelt constants: backspace with
    // KC_BACK, lalt and ralt with KC_LMENU and KC_RMENU, pad_enter with KC_NUMPADENTER, and the
    // page keys with KC_PGUP and KC_PGDOWN. The name column follows the game's spelling.
    int library;
} KEYS[] = {
    {"escape", KEY_ESCAPE, OIS::KC_ESCAPE},
    {"1", KEY_1, OIS::KC_1},
    {"2", KEY_2, OIS::KC_2},
    {"3", KEY_3, OIS::KC_3},
    {"4", KEY_4, OIS::KC_4},
    {"5", KEY_5, OIS::KC_5},
    {"6", KEY_6, OIS::KC_6},
    {"7", KEY_7, OIS::KC_7},
    {"8", KEY_8, OIS::KC_8},
    {"9", KEY_9, OIS::KC_9},
    {"0", KEY_0, OIS::KC_0},
    {"minus", KEY_MINUS, OIS::KC_MINUS},
    {"equals", KEY_EQUALS, OIS::KC_EQUALS},
    {"backspace", KEY_BACKSPACE, OIS::KC_BACK},
    {"tab", KEY_TAB, OIS::KC_TAB},
    {"q", KEY_Q, OIS::KC_Q},
    {"w", KEY_W, OIS::KC_W},
    {"e", KEY_E, OIS::KC_E},
    {"r", KEY_R, OIS::KC_R},
    {"t", KEY_T, OIS::KC_T},
    {"y", KEY_Y, OIS::KC_Y},
    {"u", KEY_U, OIS::KC_U},
    {"i", KEY_I, OIS::KC_I},
    {"o", KEY_O, OIS::KC_O},
    {"p", KEY_P, OIS::KC_P},
    {"lbracket", KEY_LBRACKET, OIS::KC_LBRACKET},
    {"rbracket", KEY_RBRACKET, OIS::KC_RBRACKET},
    {"return", KEY_RETURN, OIS::KC_RETURN},
    {"lcontrol", KEY_LCONTROL, OIS::KC_LCONTROL},
    {"a", KEY_A, OIS::KC_A},
    {"s", KEY_S, OIS::KC_S},
    {"d", KEY_D, OIS::KC_D},
    {"f", KEY_F, OIS::KC_F},
    {"g", KEY_G, OIS::KC_G},
    {"h", KEY_H, OIS::KC_H},
    {"j", KEY_J, OIS::KC_J},
    {"k", KEY_K, OIS::KC_K},
    {"l", KEY_L, OIS::KC_L},
    {"semicolon", KEY_SEMICOLON, OIS::KC_SEMICOLON},
    {"apostrophe", KEY_APOSTROPHE, OIS::KC_APOSTROPHE},
    {"grave", KEY_GRAVE, OIS::KC_GRAVE},
    {"lshift", KEY_LSHIFT, OIS::KC_LSHIFT},
    {"backslash", KEY_BACKSLASH, OIS::KC_BACKSLASH},
    {"z", KEY_Z, OIS::KC_Z},
    {"x", KEY_X, OIS::KC_X},
    {"c", KEY_C, OIS::KC_C},
    {"v", KEY_V, OIS::KC_V},
    {"b", KEY_B, OIS::KC_B},
    {"n", KEY_N, OIS::KC_N},
    {"m", KEY_M, OIS::KC_M},
    {"comma", KEY_COMMA, OIS::KC_COMMA},
    {"period", KEY_PERIOD, OIS::KC_PERIOD},
    {"slash", KEY_SLASH, OIS::KC_SLASH},
    {"rshift", KEY_RSHIFT, OIS::KC_RSHIFT},
    {"lalt", KEY_LALT, OIS::KC_LMENU},
    {"space", KEY_SPACE, OIS::KC_SPACE},
    {"f1", KEY_F1, OIS::KC_F1},
    {"f2", KEY_F2, OIS::KC_F2},
    {"f3", KEY_F3, OIS::KC_F3},
    {"f4", KEY_F4, OIS::KC_F4},
    {"f5", KEY_F5, OIS::KC_F5},
    {"f6", KEY_F6, OIS::KC_F6},
    {"f7", KEY_F7, OIS::KC_F7},
    {"f8", KEY_F8, OIS::KC_F8},
    {"f9", KEY_F9, OIS::KC_F9},
    {"f10", KEY_F10, OIS::KC_F10},
    {"f11", KEY_F11, OIS::KC_F11},
    {"f12", KEY_F12, OIS::KC_F12},
    {"pad_enter", KEY_PAD_ENTER, OIS::KC_NUMPADENTER},
    {"rcontrol", KEY_RCONTROL, OIS::KC_RCONTROL},
    {"ralt", KEY_RALT, OIS::KC_RMENU},
    {"home", KEY_HOME, OIS::KC_HOME},
    {"up", KEY_UP, OIS::KC_UP},
    {"page_up", KEY_PAGE_UP, OIS::KC_PGUP},
    {"left", KEY_LEFT, OIS::KC_LEFT},
    {"right", KEY_RIGHT, OIS::KC_RIGHT},
    {"end", KEY_END, OIS::KC_END},
    {"down", KEY_DOWN, OIS::KC_DOWN},
    {"page_down", KEY_PAGE_DOWN, OIS::KC_PGDOWN},
    {"insert", KEY_INSERT, OIS::KC_INSERT},
    {"delete", KEY_DELETE, OIS::KC_DELETE},
    {"lwin", KEY_LWIN, OIS::KC_LWIN},
    {"rwin", KEY_RWIN, OIS::KC_RWIN},
};
}

// The check covers only the rows in KEYS. A key constant added to the game is not checked until it
// also gets a row here.
TEST(KeyCodesTest, EveryKeyIsTheInputLibrarysCode)
{
    // EXPECT rather than ASSERT, so a single run lists every mismatched key and not just the first
    // one.
    for (const auto& key : KEYS)
        EXPECT_EQ(key.ours, key.library) << key.name;
}
