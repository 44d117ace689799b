#pragma once

#include "platform/base/Utils/qeArray.h"
#include "platform/base/Utils/qeString.h"

// One parameter of a script event: a text or an integer, as the event's
// handler expects it.
struct stDataParams
{
    stDataParams() : value(0), unused(0) {}
    explicit stDataParams(const wchar_t* text) : text(text), value(0), unused(0) {}
    explicit stDataParams(int value) : value(value), unused(0) {}

    QuorrelGames::qeString text;
    int value;
    unsigned char unused;
};

// The parameters of one script event, built by its dispatcher.
using DataParamsArray = QuorrelGames::qeArray<stDataParams, const stDataParams&>;
