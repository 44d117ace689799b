#pragma once

// The program for the duration of its entry function.
class CApplication
{
public:
    // The program takes no options: the words are read and ignored.
    bool ParseCommandLine(const wchar_t* commandLine);
};
