/*
 * Implements the recording controls and the input handlers for recording objects of either library
 * interface. Each call is logged as "name:call" into whatever log the test attached, and every
 * handler answers from a table of twelve replies the test sets. Create stores the name, builds the
 * section from the kind and the name, and logs the call. It succeeds only if the test's create
 * result is true, and Build is skipped entirely when that result is false. Without an attached log
 * every call still runs, but nothing is written down.
 */
#pragma once

#include <cstdio>
#include <string>

#include "tests/support/RecordingObjects/IRecordingObject.h"

// The common part of the recording objects.
template <class BASE>
class CRecordingObject : public IRecordingObject<BASE>
{
public:
    CRecordingObject(int type, const wchar_t* kind) : m_kind(kind)
    {
        this->m_type = type;
        // Every handler answers false until the test says otherwise.
        for (bool& reply : m_replies)
            reply = false;
    }

    // Writes "<name>:~" so tests can see when the object is destroyed.
    ~CRecordingObject() override { Log(L"~"); }

    void SetLog(RecordLog* log) override { m_log = log; }
    // handler must lie in 0 to 11, the size of m_replies.
    void SetReply(int handler, bool handled) override { m_replies[handler] = handled; }
    void SetCreateResult(bool result) override { m_createResult = result; }
    void SetDescription(const wchar_t* text) override { m_description = text ? text : L""; }
    IGameObjectSink* GetSink() override { return this->m_sink; }

    bool Create(const wchar_t* name) override
    {
        this->m_name = name;
        this->m_section.Format(L"%s.%s", m_kind, name);
        Log(L"Create");
        return m_createResult && this->Build();
    }

    void Release() override { Log(L"Release"); }
    void Update(float) override { Log(L"Update"); }

    // An empty description makes Describe answer false and leaves out unchanged.
    bool Describe(QuorrelGames::qeString& out) override
    {
        if (m_description.empty())
            return false;
        out = m_description.c_str();
        return true;
    }

    // A key goes to the sink as well, like every object's default.
    bool OnKeyDown(int key) override
    {
        Log(L"OnKeyDown " + std::to_wstring(key));
        // The base handler runs even when the reply is already true, so the sink sees every key.
        // Either answer marks the key handled.
        const bool sinkHandled = CGameObjectInstance::OnKeyDown(key);
        return m_replies[0] || sinkHandled;
    }
    bool OnKeyUp(int key) override { return Answer(1, L"OnKeyUp " + std::to_wstring(key)); }
    bool OnEvent2(int value) override { return Answer(2, L"OnEvent2 " + std::to_wstring(value)); }
    bool OnMouseMove(int x, int y, int b) override { return Answer(3, L"OnMouseMove " + Args(x, y, b)); }
    bool OnLeftButtonDown(int x, int y, int b) override { return Answer(4, L"OnLeftButtonDown " + Args(x, y, b)); }
    bool OnLeftButtonUp(int x, int y, int b) override { return Answer(5, L"OnLeftButtonUp " + Args(x, y, b)); }
    bool OnMiddleButtonDown(int x, int y, int b) override
    {
        return Answer(6, L"OnMiddleButtonDown " + Args(x, y, b));
    }
    bool OnMiddleButtonUp(int x, int y, int b) override { return Answer(7, L"OnMiddleButtonUp " + Args(x, y, b)); }
    bool OnRightButtonDown(int x, int y, int b) override
    {
        return Answer(8, L"OnRightButtonDown " + Args(x, y, b));
    }
    bool OnRightButtonUp(int x, int y, int b) override { return Answer(9, L"OnRightButtonUp " + Args(x, y, b)); }
    bool OnEvent10(int x, int y, int b) override { return Answer(10, L"OnEvent10 " + Args(x, y, b)); }
    bool OnEvent11(int x, int y, int b) override { return Answer(11, L"OnEvent11 " + Args(x, y, b)); }

protected:
    void Log(const std::wstring& call)
    {
        if (m_log)
            m_log->push_back(std::wstring(this->GetName()) + L":" + call);
    }

    static std::wstring Args(int x, int y, int b)
    {
        return std::to_wstring(x) + L"," + std::to_wstring(y) + L"," + std::to_wstring(b);
    }

private:
    bool Answer(int handler, const std::wstring& call)
    {
        Log(call);
        return m_replies[handler];
    }

    const wchar_t* m_kind;
    RecordLog* m_log = nullptr;
    bool m_replies[12];
    bool m_createResult = true;
    std::wstring m_description;
};
