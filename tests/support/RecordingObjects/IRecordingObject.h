#pragma once
// Objects of the test's own object libraries: they write down every call made
// on them and answer what the test tells them to.

#include <string>
#include <vector>

#include "foundation/IModelKit.h"
#include "foundation/IPanelKit.h"

// One line per call: "<object name>:<call>".
using RecordLog = std::vector<std::wstring>;

// The controls a recording object adds after its library's interface.
template <class BASE>
struct IRecordingObject : public BASE
{
    virtual void SetLog(RecordLog* log) = 0;
    // What input handler i (0 to 11, in handler order) answers.
    virtual void SetReply(int handler, bool handled) = 0;
    virtual void SetCreateResult(bool result) = 0;
    // The layout text Describe gives; empty: Describe answers false.
    virtual void SetDescription(const wchar_t* text) = 0;
    virtual IGameObjectSink* GetSink() = 0;
};

// A recording mesh (type 2, section "mesh.<name>") and a recording widget
// (type 5, section "image.<name>").
using IRecordingMesh = IRecordingObject<IModelKit>;
using IRecordingWidget = IRecordingObject<IPanelKit>;
