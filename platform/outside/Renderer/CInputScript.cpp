/*
 * Turns the text of an input script into a list of commands, one for each line that is neither
 * blank nor a comment. Load reads a file's bytes as UTF-8 and hands the wide text to Parse. Parse
 * trims each line, skips blank and '#' lines, and passes the rest to ParseLine. ParseLine splits
 * the line into words, finds the command word in COMMAND_READERS, and lets that entry's reader
 * fill the command from the words or from the rest of the line. The first line that fails stops
 * the parse, drops every command read so far, and leaves an error with the script's name, the line
 * number, the reason and the line.
 */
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
// A name a script may use for a key, its key code, and the character pressing it types; 0 for keys
// that type none.
struct stKeyName
{
    const wchar_t* name;
    int code;
    unsigned int character;
};

// FindKey compares these names against the lowered word, so every entry must be written in lower
// case to be found; "enter" and "return" give the same key.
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
    // Runs of spaces or tabs count as one gap, so "move  3   4" gives three words and no empty
    // ones.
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
    // The last word has no blank after it, so it is pushed here.
    if (!word.IsEmpty())
        words.push_back(word);
    return words;
}

bool ReadInt(const qeString& word, int& value)
{
    const wchar_t* text = word;
    wchar_t* end = nullptr;
    const long number = std::wcstol(text, &end, 10);
    // The whole word must be a base-10 number: "12x" fails because end stops at the x, and a word
    // with no digits fails because end stays at text. The bound of one billion keeps the cast to
    // int from losing digits.
    if (end == text || *end || number < -1000000000L || number > 1000000000L)
        return false;
    value = static_cast<int>(number);
    return true;
}

// The line after its first word, without the blanks between.
qeString RestAfterWord(const qeString& line)
{
    // The first loop skips the first word and the second skips the blanks after it, so "type
    // hello world" gives "hello world", with its inner blanks kept.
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
    // iswspace also strips the carriage return that getline leaves on a line ending in CR LF.
    while (start < end && std::iswspace(text.GetAt(start)))
        ++start;
    while (end > start && std::iswspace(text.GetAt(end - 1)))
        --end;
    qeString result = text;
    // The tail is cut first so that start still points at the same characters for the second
    // Delete.
    result.Delete(end, result.GetLength() - end);
    result.Delete(0, start);
    return result;
}

// The command a line starts with, in lower case: its first word, or "wait
// for" for the wait on a widget.
qeString CommandWord(const std::vector<qeString>& words)
{
    // words is never empty here: Parse drops blank lines, so a trimmed line that is left has at
    // least one word.
    qeString word = words[0];
    word.MakeLower();
    qeString second = words.size() > 1 ? words[1] : qeString();
    second.MakeLower();
    // Both words are lowered first, so "WAIT For menu" also becomes "wait for".
    if (word == L"wait" && second == L"for")
        word = L"wait for";
    return word;
}

using stCommand = CInputScript::stCommand;

bool ReadWaitForWidget(const std::vector<qeString>& words, const qeString&, stCommand& command)
{
    // The first two words are "wait for", so exactly one name must follow; a name with blanks is
    // refused.
    if (words.size() != 3)
        return false;
    command.text = words[2];
    return true;
}

// A count of frames, or of milliseconds: the command becomes the wait in ms.
bool ReadWait(const std::vector<qeString>& words, const qeString&, stCommand& command)
{
    // unit is taken before the size check only so that it can be lowered; the check below refuses
    // any other count of words.
    qeString unit = words.size() == 3 ? words[2] : qeString();
    unit.MakeLower();
    if (words.size() != 3 || !ReadInt(words[1], command.first) || command.first < 0 ||
        (unit != L"frames" && unit != L"frame" && unit != L"ms"))
        return false;
    // The command starts as COMMAND_WAIT_FRAMES from the reader table, and only "ms" changes it.
    // "wait 0 frames" passes.
    if (unit == L"ms")
        command.command = CInputScript::COMMAND_WAIT_MS;
    return true;
}

bool ReadPoint(const std::vector<qeString>& words, const qeString&, stCommand& command)
{
    return words.size() == 3 && ReadInt(words[1], command.first) && ReadInt(words[2], command.second);
}

// Left when not named.
bool ReadMouseButton(const std::vector<qeString>& words, const qeString&, stCommand& command)
{
    // A button word alone, such as "click", means the left button, 0.
    if (words.size() == 1)
    {
        command.first = 0;
        return true;
    }
    if (words.size() != 2)
        return false;
    qeString name = words[1];
    name.MakeLower();
    if (name == L"left")
        command.first = 0;
    else if (name == L"right")
        command.first = 1;
    else if (name == L"middle")
        command.first = 2;
    else
        return false;
    return true;
}

bool ReadNumber(const std::vector<qeString>& words, const qeString&, stCommand& command)
{
    return words.size() == 2 && ReadInt(words[1], command.first);
}

bool ReadKey(const std::vector<qeString>& words, const qeString&, stCommand& command)
{
    // FindKey fills both the key code and the character the key types.
    return words.size() == 2 && CInputScript::FindKey(words[1], command.first, command.character);
}

// The rest of the line, blanks and all: a text, a name or a file.
bool ReadRest(const std::vector<qeString>&, const qeString& line, stCommand& command)
{
    // Reads from the whole line, not the words, so blanks inside a text or a file name survive. It
    // fails when nothing follows the command word.
    command.text = RestAfterWord(line);
    return !command.text.IsEmpty();
}

bool ReadNothing(const std::vector<qeString>& words, const qeString&, stCommand&) { return words.size() == 1; }

// A command's word, the command it makes, how its arguments are read (false
// when they do not fit) and what was expected of them.
struct stCommandReader
{
    const wchar_t* word;
    CInputScript::ECommand command;
    // Every reader gets both the words and the trimmed line; a reader that does not use one leaves
    // it unnamed.
    bool (*read)(const std::vector<qeString>& words, const qeString& line, stCommand& command);
    const wchar_t* expected;
};

const wchar_t* const EXPECTED_BUTTON = L"expected an optional button: left, right or middle";
const wchar_t* const EXPECTED_KEY = L"expected one key: a scan code from 1 to 255 or a key name";

// ParseLine compares CommandWord's result with each word exactly, so the order of entries does not
// decide which one is used. "keydown" is one word; "key down" would fail ReadKey.
const stCommandReader COMMAND_READERS[] = {
    {L"wait for", CInputScript::COMMAND_WAIT_WIDGET, ReadWaitForWidget,
     L"expected \"wait for NAME\" with the name of a widget"},
    {L"wait", CInputScript::COMMAND_WAIT_FRAMES, ReadWait,
     L"expected \"wait N frames\", \"wait N ms\" with N from 0 up, or \"wait for NAME\""},
    {L"move", CInputScript::COMMAND_MOVE, ReadPoint, L"expected \"move X Y\" with whole numbers"},
    {L"press", CInputScript::COMMAND_PRESS, ReadMouseButton, EXPECTED_BUTTON},
    {L"release", CInputScript::COMMAND_RELEASE, ReadMouseButton, EXPECTED_BUTTON},
    {L"click", CInputScript::COMMAND_CLICK, ReadMouseButton, EXPECTED_BUTTON},
    {L"wheel", CInputScript::COMMAND_WHEEL, ReadNumber, L"expected \"wheel N\" with a whole number"},
    {L"key", CInputScript::COMMAND_KEY, ReadKey, EXPECTED_KEY},
    {L"keydown", CInputScript::COMMAND_KEY_DOWN, ReadKey, EXPECTED_KEY},
    {L"keyup", CInputScript::COMMAND_KEY_UP, ReadKey, EXPECTED_KEY},
    {L"type", CInputScript::COMMAND_TYPE, ReadRest, L"expected the text to type"},
    {L"clickwidget", CInputScript::COMMAND_CLICK_WIDGET, ReadRest, L"expected the name of a widget"},
    {L"clickobject", CInputScript::COMMAND_CLICK_OBJECT, ReadRest, L"expected the name of an object"},
    {L"screenshot", CInputScript::COMMAND_SCREENSHOT, ReadRest, L"expected the file to save the screenshot in"},
    {L"close", CInputScript::COMMAND_CLOSE, ReadNothing, L"\"close\" takes nothing after it"},
};
}

bool CInputScript::FindKey(const wchar_t* word, int& code, unsigned int& character)
{
    // A null or empty word is no key.
    if (!word || !*word)
        return false;
    qeString name = word;
    name.MakeLower();
    // Names are checked before numbers, so "1" is KEY_1 and types '1'; it is not scan code 1.
    for (const stKeyName& key : KEYS)
        if (name == key.name)
        {
            code = key.code;
            character = key.character;
            return true;
        }
    int number = 0;
    // Reached only by a word that is no name: "30" gives code 30, which types no character.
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
    // Clearing first means that a failed load leaves no commands from an earlier script.
    m_commands.clear();
    m_error.Empty();
    std::ifstream file(Unicode::ToUtf8(path), std::ios::binary);
    if (!path || !*path || !file)
    {
        m_error.Format(L"input script %s: the file cannot be read", path ? path : L"");
        return false;
    }
    // The whole file is read as bytes and converted from UTF-8 in one go; the path then names the
    // script in errors.
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return Parse(Unicode::FromUtf8(bytes.c_str()).c_str(), path);
}

bool CInputScript::Parse(const wchar_t* text, const wchar_t* name)
{
    m_commands.clear();
    m_error.Empty();
    // A null text reads as an empty script, which succeeds with no commands.
    std::wstringstream lines(text ? text : L"");
    std::wstring raw;
    int number = 0;
    while (std::getline(lines, raw))
    {
        // Blank and comment lines are counted too, so number matches the line in the file.
        ++number;
        const qeString line = Trimmed(qeString(raw.c_str()));
        // '#' starts a comment only at the start of a trimmed line: "move 1 2 # x" has five words
        // and fails ReadPoint.
        if (line.IsEmpty() || line.GetAt(0) == L'#')
            continue;
        qeString reason;
        if (!ParseLine(line, number, reason))
        {
            m_error.Format(L"input script %s, line %d: %s: %s", name ? name : L"", number,
                           static_cast<const wchar_t*>(reason), static_cast<const wchar_t*>(line));
            // One bad line voids the whole script.
            m_commands.clear();
            return false;
        }
    }
    return true;
}

bool CInputScript::ParseLine(const qeString& line, int number, qeString& reason)
{
    const std::vector<qeString> words = Words(line);
    const qeString word = CommandWord(words);
    for (const stCommandReader& reader : COMMAND_READERS)
    {
        if (word != reader.word)
            continue;
        // The reader sets only the fields its command uses; the others stay 0 or empty.
        stCommand command = {reader.command, number, line, 0, 0, 0, qeString()};
        if (!reader.read(words, line, command))
        {
            reason = reader.expected;
            return false;
        }
        m_commands.push_back(command);
        return true;
    }
    // Reached when no reader's word matches, as for "jump".
    reason = L"unknown command";
    return false;
}
