#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Windows/Windows.h"

namespace
{
// A dialog that notes what it was asked to show, and what the terminal held
// by then.
class CNotingDialog : public IMessageBoxDialog
{
public:
    // Records the call, then ends the stderr capture to keep what was printed before the dialog
    // appeared, and starts a new capture for the next message. The caller must already be
    // capturing stderr.
    bool Show(const wchar_t* text, const wchar_t* caption, unsigned int type) override
    {
        shown.push_back({text, caption, type});
        printedBefore.push_back(testing::internal::GetCapturedStderr());
        testing::internal::CaptureStderr();
        return true;
    }

    std::vector<CMessageBoxRecorder::stMessage> shown;
    std::vector<std::string> printedBefore;
};

// Puts the dialog in place while it lives.
class CDialogInPlace
{
public:
    // The previous dialog is saved and restored on destruction, so the global is left as it was
    // found.
    explicit CDialogInPlace(IMessageBoxDialog* dialog) : m_previous(GetMessageBoxDialog())
    {
        SetMessageBoxDialog(dialog);
    }
    ~CDialogInPlace() { SetMessageBoxDialog(m_previous); }

private:
    IMessageBoxDialog* m_previous;
};

TEST(MessageBoxTest, RecorderCollectsInsteadOfPrinting)
{
    CMessageBoxRecorder recorder;
    // With a recorder alive the call still answers IDOK.
    EXPECT_EQ(MessageBoxW(nullptr, L"Cannot create path to data store", L"Error", MB_ICONERROR), IDOK);
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].text, L"Cannot create path to data store");
    EXPECT_EQ(recorder.Messages()[0].caption, L"Error");
    EXPECT_EQ(recorder.Messages()[0].type, MB_ICONERROR);
}

TEST(MessageBoxTest, WritesCaptionAndTextToStandardError)
{
    testing::internal::CaptureStderr();
    MessageBoxW(nullptr, L"The game cannot be saved.", L"Error", MB_ICONERROR);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: The game cannot be saved.\n");
}

// The player reads the message in the dialog, and the terminal has it first.
TEST(MessageBoxTest, TheDialogShowsEachMessageOnceAfterStandardError)
{
    CNotingDialog dialog;
    CDialogInPlace inPlace(&dialog);
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxW(nullptr, L"The main menu cannot be loaded.", L"Error", MB_ICONERROR), IDOK);
    EXPECT_EQ(MessageBoxW(nullptr, L"Second.", L"Note", MB_OK), IDOK);
    // Ends the capture opened by the last Show so that no capture stays open into later tests.
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(dialog.shown.size(), 2u);
    EXPECT_EQ(dialog.shown[0].text, L"The main menu cannot be loaded.");
    EXPECT_EQ(dialog.shown[0].caption, L"Error");
    EXPECT_EQ(dialog.shown[0].type, MB_ICONERROR);
    EXPECT_EQ(dialog.shown[1].type, MB_OK);
    EXPECT_EQ(dialog.printedBefore[0], "Error: The main menu cannot be loaded.\n");
    EXPECT_EQ(dialog.printedBefore[1], "Note: Second.\n");
}

// A recorder takes the messages for itself; without a dialog the terminal
// alone has them.
TEST(MessageBoxTest, NoDialogWhileARecorderListensOrOnceItIsGone)
{
    CNotingDialog dialog;
    {
        CDialogInPlace inPlace(&dialog);
        CMessageBoxRecorder recorder;
        MessageBoxW(nullptr, L"Recorded.", L"Error", MB_ICONERROR);
        EXPECT_EQ(recorder.Messages().size(), 1u);
    }
    // CDialogInPlace put back the earlier null dialog, so this message is only printed; the empty
    // shown list proves the recorder also kept the first message from the dialog.
    EXPECT_EQ(GetMessageBoxDialog(), nullptr);
    testing::internal::CaptureStderr();
    MessageBoxW(nullptr, L"Printed.", L"Error", MB_ICONERROR);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Printed.\n");
    EXPECT_TRUE(dialog.shown.empty());
}
}
