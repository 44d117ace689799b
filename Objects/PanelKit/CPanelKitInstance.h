#pragma once

#include "foundation/IPanelKit.h"

class CWidget;

// A GUI widget object: the settings decide which kind of widget its name
// makes, and the object's operations go to that widget.
class CPanelKitInstance : public IPanelKit
{
public:
    CPanelKitInstance();
    ~CPanelKitInstance() override;
    CPanelKitInstance(const CPanelKitInstance&) = delete;
    CPanelKitInstance& operator=(const CPanelKitInstance&) = delete;

    bool Create(const wchar_t* name) override;
    bool Build() override;
    void Release() override;
    void Update(float dt) override;
    bool Describe(QuorrelGames::qeString& out) override;
    void SetPosition(const QuorrelGames::tagPOINT3D* position) override;
    void GetPosition(QuorrelGames::tagPOINT3D* out) override;
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    void GetSize(int out[2]) override;
    bool OnKeyDown(int key) override;

    IWidget* GetWidget() override;
    void SetEventSink(IGUIEventSink* sink) override;
    void SetTextFloat(float value) override;
    void SetTextInt64(std::int64_t value) override;
    void SetTextInt(int value) override;
    void SetText(const wchar_t* text) override;
    void MoveBy(const QuorrelGames::tagPOINT2D* delta) override;

private:
    // Makes the widget of the first kind whose section exists for name, and
    // takes that section; false when there is none.
    bool MakeWidget(const wchar_t* name);

    CWidget* m_widget; // owned; null until a description is found
};
