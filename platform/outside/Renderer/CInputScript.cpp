#include "platform/outside/Renderer/CInputScript.h"

#include <cwchar>
#include <cwctype>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "foundation/KeyCodes.h"
#include "platform/base/Unicode/Utf8.h"

using QuorrelGames::qeString;

namespace
{
struct stKeyName
{
    const wchar_t* name;
    int code;
    unsigned int character;
};

const stKeyName KEYS[] = {
    {L"escape", KEY_ESCAPE, 0},
    {L"1", KEY_1, L'1'},
    {L"2", KEY_2, L'2'},
    {L"3", KEY_3, L'3'},
    {L"4", KEY_4, L'4'},
    {L"5", KEY_5, L'5'},
    {L"6", KEY_6, L'6'},
    {L"7", KEY_7, L'7'},
    {L"8", KEY_8, L'8'},
    {L"9", KEY_9, L'9'},
    {L"0", KEY_0, L'0'},
    {L"minus", KEY_MINUS, L'-'},
    {L"equals", KEY_EQUALS, L'='},
    {L"backspace", KEY_BACKSPACE, 8},
    {L"tab", KEY_TAB, 9},
    {L"q", KEY_Q, L'q'},
    {L"w", KEY_W, L'w'},
    {L"e", KEY_E, L'e'},
    {L"r", KEY_R, L'r'},
    {L"t", KEY_T, L't'},
    {L"y", KEY_Y, L'y'},
    {L"u", KEY_U, L'u'},
    {L"i", KEY_I, L'i'},
    {L"o", KEY_O, L'o'},
    {L"p", KEY_P, L'p'},
    {L"enter", KEY_RETURN, 13},
    {L"return", KEY_RETURN, 13},
    {L"lctrl", KEY_LCONTROL, 0},
    {L"a", KEY_A, L'a'},
    {L"s", KEY_S, L's'},
    {L"d", KEY_D, L'd'},
    {L"f", KEY_F, L'f'},
    {L"g", KEY_G, L'g'},
    {L"h", KEY_H, L'h'},
    {L"j", KEY_J, L'j'},
    {L"k", KEY_K, L'k'},
    {L"l", KEY_L, L'l'},
    {L"lshift", KEY_LSHIFT, 0},
    {L"z", KEY_Z, L'z'},
    {L"x", KEY_X, L'x'},
    {L"c", KEY_C, L'c'},
    {L"v", KEY_V, L'v'},
    {L"b", KEY_B, L'b'},
    {L"n", KEY_N, L'n'},
    {L"m", KEY_M, L'm'},
    {L"space", KEY_SPACE, L' '},
    {L"f1", KEY_F1, 0},
    {L"f2", KEY_F2, 0},
    {L"f3", KEY_F3, 0},
    {L"f4", KEY_F4, 0},
    {L"f5", KEY_F5, 0},
    {L"f6", KEY_F6, 0},
    {L"f7", KEY_F7, 0},
    {L"f8", KEY_F8, 0},
    {L"f9", KEY_F9, 0},
    {L"f10", KEY_F10, 0},
    {L"home", KEY_HOME, 0},
    {L"up", KEY_UP, 0},
    {L"pageup", KEY_PAGE_UP, 0},
    {L"left", KEY_LEFT, 0},
    {L"right", KEY_RIGHT, 0},
    {L"end", KEY_END, 0},
    {L"down", KEY_DOWN, 0},
    {L"pagedown", KEY_PAGE_DOWN, 0},
    {L"lwin", KEY_LWIN, 0},
    {L"rwin", KEY_RWIN, 0},
};

// The blank-separated words of a line.
std::vector<qeString> Words(const qeString& line)
{
    std::vector<qeString> words;
    qeString word;
    for (int i = 0; i < line.GetLength(); ++i)
    {
        const wchar_t c = line.GetAt(i);
        if (c == L' ' || c == L'\t')
        {
            if (!word.IsEmpty())
                words.push_back(word);
            word.Empty();
        }
        else
            word += c;
    }
    if (!word.IsEmpty())
        words.push_back(word);
    return words;
}

bool ReadInt(const qeString& word, int& value)
{
    const wchar_t* text = word;
    wchar_t* end = nullptr;
    const long number = std::wcstol(text, &end, 10);
    if (end == text || *end || number < -1000000000L || number > 1000000000L)
        return false;
    value = static_cast<int>(number);
    return true;
}

bool ReadButton(const std::vector<qeString>& words, int& button)
{
    if (words.size() == 1)
    {
        button = 0;
        return true;
    }
    if (words.size() != 2)
        return false;
    qeString name = words[1];
    name.MakeLower();
    if (name == L"left")
        button = 0;
    else if (name == L"right")
        button = 1;
    else if (name == L"middle")
        button = 2;
    else
        return false;
    return true;
}

// The line after its first word, without the blanks between.
qeString RestAfterWord(const qeString& line)
{
    int i = 0;
    while (i < line.GetLength() && line.GetAt(i) != L' ' && line.GetAt(i) != L'\t')
        ++i;
    while (i < line.GetLength() && (line.GetAt(i) == L' ' || line.GetAt(i) == L'\t'))
        ++i;
    qeString rest = line;
    rest.Delete(0, i);
    return rest;
}

qeString Trimmed(const qeString& text)
{
    int start = 0;
    int end = text.GetLength();
    while (start < end && std::iswspace(text.GetAt(start)))
        ++start;
    while (end > start && std::iswspace(text.GetAt(end - 1)))
        --end;
    qeString result = text;
    result.Delete(end, result.GetLength() - end);
    result.Delete(0, start);
    return result;
}
}

bool CInputScript::FindKey(const wchar_t* word, int& code, unsigned int& character)
{
    if (!word || !*word)
        return false;
    qeString name = word;
    name.MakeLower();
    for (const stKeyName& key : KEYS)
        if (name == key.name)
        {
            code = key.code;
            character = key.character;
            return true;
        }
    int number = 0;
    if (ReadInt(name, number) && number >= 1 && number <= 255)
    {
        code = number;
        character = 0;
        return true;
    }
    return false;
}

bool CInputScript::Load(const wchar_t* path)
{
    m_commands.clear();
    m_error.Empty();
    std::ifstream file(Unicode::ToUtf8(path), std::ios::binary);
    if (!path || !*path || !file)
    {
        m_error.Format(L"input script %s: the file cannot be read", path ? path : L"");
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return Parse(Unicode::FromUtf8(bytes.c_str()).c_str(), path);
}

bool CInputScript::Parse(const wchar_t* text, const wchar_t* name)
{
    m_commands.clear();
    m_error.Empty();
    std::wstringstream lines(text ? text : L"");
    std::wstring raw;
    int number = 0;
    while (std::getline(lines, raw))
    {
        ++number;
        const qeString line = Trimmed(qeString(raw.c_str()));
        if (line.IsEmpty() || line.GetAt(0) == L'#')
            continue;
        qeString reason;
        if (!ParseLine(line, number, reason))
        {
            m_error.Format(L"input script %s, line %d: %s: %s", name ? name : L"", number,
                           static_cast<const wchar_t*>(reason), static_cast<const wchar_t*>(line));
            m_commands.clear();
            return false;
        }
    }
    return true;
}

bool CInputScript::ParseLine(const qeString& line, int number, qeString& reason)
{
    const std::vector<qeString> words = Words(line);
    qeString word = words[0];
    word.MakeLower();
    stCommand command = {COMMAND_CLOSE, number, line, 0, 0, 0, qeString()};

    qeString second = words.size() > 1 ? words[1] : qeString();
    second.MakeLower();
    if (word == L"wait" && second == L"for")
    {
        if (words.size() != 3)
        {
            reason = L"expected \"wait for NAME\" with the name of a widget";
            return false;
        }
        command.text = words[2];
        command.command = COMMAND_WAIT_WIDGET;
    }
    else if (word == L"wait")
    {
        qeString unit = words.size() == 3 ? words[2] : qeString();
        unit.MakeLower();
        if (words.size() != 3 || !ReadInt(words[1], command.first) || command.first < 0 ||
            (unit != L"frames" && unit != L"frame" && unit != L"ms"))
        {
            reason = L"expected \"wait N frames\", \"wait N ms\" with N from 0 up, or \"wait for NAME\"";
            return false;
        }
        command.command = unit == L"ms" ? COMMAND_WAIT_MS : COMMAND_WAIT_FRAMES;
    }
    else if (word == L"move")
    {
        if (words.size() != 3 || !ReadInt(words[1], command.first) || !ReadInt(words[2], command.second))
        {
            reason = L"expected \"move X Y\" with whole numbers";
            return false;
        }
        command.command = COMMAND_MOVE;
    }
    else if (word == L"press" || word == L"release" || word == L"click")
    {
        if (!ReadButton(words, command.first))
        {
            reason = L"expected an optional button: left, right or middle";
            return false;
        }
        command.command = word == L"press" ? COMMAND_PRESS : (word == L"release" ? COMMAND_RELEASE : COMMAND_CLICK);
    }
    else if (word == L"wheel")
    {
        if (words.size() != 2 || !ReadInt(words[1], command.first))
        {
            reason = L"expected \"wheel N\" with a whole number";
            return false;
        }
        command.command = COMMAND_WHEEL;
    }
    else if (word == L"key" || word == L"keydown" || word == L"keyup")
    {
        if (words.size() != 2 || !FindKey(words[1], command.first, command.character))
        {
            reason = L"expected one key: a scan code from 1 to 255 or a key name";
            return false;
        }
        command.command = word == L"key" ? COMMAND_KEY : (word == L"keydown" ? COMMAND_KEY_DOWN : COMMAND_KEY_UP);
    }
    else if (word == L"type")
    {
        command.text = RestAfterWord(line);
        if (command.text.IsEmpty())
        {
            reason = L"expected the text to type";
            return false;
        }
        command.command = COMMAND_TYPE;
    }
    else if (word == L"clickwidget")
    {
        command.text = RestAfterWord(line);
        if (command.text.IsEmpty())
        {
            reason = L"expected the name of a widget";
            return false;
        }
        command.command = COMMAND_CLICK_WIDGET;
    }
    else if (word == L"clickobject")
    {
        command.text = RestAfterWord(line);
        if (command.text.IsEmpty())
        {
            reason = L"expected the name of an object";
            return false;
        }
        command.command = COMMAND_CLICK_OBJECT;
    }
    else if (word == L"screenshot")
    {
        command.text = RestAfterWord(line);
        if (command.text.IsEmpty())
        {
            reason = L"expected the file to save the screenshot in";
            return false;
        }
        command.command = COMMAND_SCREENSHOT;
    }
    else if (word == L"close")
    {
        if (words.size() != 1)
        {
            reason = L"\"close\" takes nothing after it";
            return false;
        }
        command.command = COMMAND_CLOSE;
    }
    else
    {
        reason = L"unknown command";
        return false;
    }
    m_commands.push_back(command);
    return true;
}
