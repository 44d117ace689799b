/*
 * Parses a line-based input script into commands for the headless driver. Load reads the file as
 * UTF-8 and hands it to Parse. Parse trims each line, skips blank lines and # comments, and passes
 * the rest to ParseLine. The first bad line clears all commands and leaves an error with the
 * script name, line number, reason and line. Key names map through a table to scan codes and typed
 * characters.
 */
#include "platform/Renderer/CInputScript.h"

#include <cwchar>
#include <cwctype>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/Unicode/Utf8.h"

using QuorrelGames::qeString;

namespace
{
// One named key: its scan code and the character it types, 0 when it types none.
struct stKeyName
{
    const wchar_t* name;
    int code;
    unsigned int character;
};

// Several names may share a code; enter and return both give code 28 and character 13.
const stKeyName KEYS[] = {
    {L"escape", 1, 0},     {L"1", 2, L'1'},       {L"2", 3, L'2'},      {L"3", 4, L'3'},       {L"4", 5, L'4'},
    {L"5", 6, L'5'},       {L"6", 7, L'6'},       {L"7", 8, L'7'},      {L"8", 9, L'8'},       {L"9", 10, L'9'},
    {L"0", 11, L'0'},      {L"minus", 12, L'-'},  {L"equals", 13, L'='}, {L"backspace", 14, 8}, {L"tab", 15, 9},
    {L"q", 16, L'q'},      {L"w", 17, L'w'},      {L"e", 18, L'e'},     {L"r", 19, L'r'},      {L"t", 20, L't'},
    {L"y", 21, L'y'},      {L"u", 22, L'u'},      {L"i", 23, L'i'},     {L"o", 24, L'o'},      {L"p", 25, L'p'},
    {L"enter", 28, 13},    {L"return", 28, 13},   {L"lctrl", 29, 0},    {L"a", 30, L'a'},      {L"s", 31, L's'},
    {L"d", 32, L'd'},      {L"f", 33, L'f'},      {L"g", 34, L'g'},     {L"h", 35, L'h'},      {L"j", 36, L'j'},
    {L"k", 37, L'k'},      {L"l", 38, L'l'},      {L"lshift", 42, 0},   {L"z", 44, L'z'},      {L"x", 45, L'x'},
    {L"c", 46, L'c'},      {L"v", 47, L'v'},      {L"b", 48, L'b'},     {L"n", 49, L'n'},      {L"m", 50, L'm'},
    {L"space", 57, L' '},  {L"f1", 59, 0},        {L"f2", 60, 0},       {L"f3", 61, 0},        {L"f4", 62, 0},
    {L"f5", 63, 0},        {L"f6", 64, 0},        {L"f7", 65, 0},       {L"f8", 66, 0},        {L"f9", 67, 0},
    {L"f10", 68, 0},       {L"home", 199, 0},     {L"up", 200, 0},      {L"pageup", 201, 0},   {L"left", 203, 0},
    {L"right", 205, 0},    {L"end", 207, 0},      {L"down", 208, 0},    {L"pagedown", 209, 0}, {L"lwin", 219, 0},
    {L"rwin", 220, 0},
};

// The blank-separated words of a line.
std::vector<qeString> Words(const qeString& line)
{
    // Only spaces and tabs separate words; runs of them yield no empty words.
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
    // Rejects an empty word, trailing characters, and values beyond a billion either way; e.g.
    // "12x" and "" fail, and "-5" gives -5.
    if (end == text || *end || number < -1000000000L || number > 1000000000L)
        return false;
    value = static_cast<int>(number);
    return true;
}

bool ReadButton(const std::vector<qeString>& words, int& button)
{
    // A bare press, release or click means the left button, 0.
    if (words.size() == 1)
    {
        button = 0;
        return true;
    }
    if (words.size() != 2)
        return false;
    qeString name = words[1];
    // Button names are case-insensitive; 0, 1 and 2 stand for left, right and middle.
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
    // Keeps the rest as written, inner blanks included, e.g. "type  hello world" gives "hello
    // world".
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
    // Cuts the tail first so that end still indexes the original text.
    result.Delete(end, result.GetLength() - end);
    result.Delete(0, start);
    return result;
}
}

// Names match case-insensitively. Failing that, a decimal scan code from 1 to 255 is accepted with
// no character, e.g. "57" gives code 57 and character 0, even though space has the same code.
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
    // Earlier commands and errors are cleared before reading, so a failed load leaves no commands.
    m_error.Empty();
    std::ifstream file(Unicode::ToUtf8(path), std::ios::binary);
    if (!path || !*path || !file)
    {
        m_error.Format(L"input script %s: the file cannot be read", path ? path : L"");
        return false;
    }
    // Reads the whole file as bytes, so decoding from UTF-8 happens once on the whole text.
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
        // Line numbers count every line, blank and comment lines included, so errors point at the
        // file's own lines.
        const qeString line = Trimmed(qeString(raw.c_str()));
        if (line.IsEmpty() || line.GetAt(0) == L'#')
            continue;
        qeString reason;
        if (!ParseLine(line, number, reason))
        {
            m_error.Format(L"input script %s, line %d: %s: %s", name ? name : L"", number,
                           static_cast<const wchar_t*>(reason), static_cast<const wchar_t*>(line));
            // A script is taken whole or not at all.
            m_commands.clear();
            return false;
        }
    }
    return true;
}

bool CInputScript::ParseLine(const qeString& line, int number, qeString& reason)
{
    // The trimmed line is not empty here, so there is at least one word.
    const std::vector<qeString> words = Words(line);
    qeString word = words[0];
    word.MakeLower();
    // Each command keeps its line number and text, and starts as close until a branch sets its
    // real kind.
    stCommand command = {COMMAND_CLOSE, number, line, 0, 0, 0, qeString()};

    qeString second = words.size() > 1 ? words[1] : qeString();
    second.MakeLower();
    // Checked before plain wait, since "wait for" takes a widget name rather than a count.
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
        // N must be a whole number from 0 up; frame and frames both mean frames, e.g. "wait 250
        // ms" gives a millisecond wait of 250.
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
        // key, keydown and keyup each take exactly one key.
        if (words.size() != 2 || !FindKey(words[1], command.first, command.character))
        {
            reason = L"expected one key: a scan code from 1 to 255 or a key name";
            return false;
        }
        command.command = word == L"key" ? COMMAND_KEY : (word == L"keydown" ? COMMAND_KEY_DOWN : COMMAND_KEY_UP);
    }
    else if (word == L"type")
    {
        // Takes the raw rest of the line so that typed text may contain blanks.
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
        // Widget, object and file names likewise keep their inner blanks.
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
        // Command words are case-insensitive; any other word is an unknown command.
        reason = L"unknown command";
        return false;
    }
    m_commands.push_back(command);
    return true;
}
