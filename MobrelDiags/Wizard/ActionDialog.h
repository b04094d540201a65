// The action dialog (template 144): a one-line title, a longer text and up to three buttons
// with caller-given labels, shown modally while a test waits. GetResult: 1 the right button,
// 2 the middle one, 3 the left one, -1 closed otherwise (Escape, the close box).
//
// Without a desktop it answers at once from the box script (platform::test::PushAnswer) by
// label ("OK", "Yes", "No"; "Cancel" or a label it does not show closes it); with an empty
// script the middle, else the left, else the right labelled button is taken.
#pragma once
#include <string>

#include "platform/win/win_dialogs.h"

class CActionDialog : public platform::win::Dialog {
public:
    static constexpr int kTemplate = 144;
    static constexpr int kTitleEdit = 1021;
    static constexpr int kTextEdit = 1009;
    static constexpr int kLeftButton = 1019;
    static constexpr int kMiddleButton = 1017;
    static constexpr int kRightButton = 1018;

    CActionDialog(std::string title, platform::win::HWND parent, std::string text);

    void SetRightButton(const std::string& label) { m_right = label; }
    void SetMiddleButton(const std::string& label) { m_middle = label; }
    void SetLeftButton(const std::string& label) { m_left = label; }
    int DoModal();
    int GetResult() const { return m_choice; }

    bool OnInitDialog() override;
    bool OnCommand(int id, uint32_t code, platform::win::HWND control) override;
    void OnOK() override {} // Enter presses no unlabelled button
    void OnCancel() override;

private:
    // The button's number for a label shown, 0 for none.
    int ButtonFor(const std::string& label) const;
    int AnswerFromScript();

    std::string m_title;
    std::string m_text;
    platform::win::HWND m_parent;
    std::string m_left, m_middle, m_right;
    int m_choice = -1;
};

// Registers the program's dialog templates with the window layer (once).
void RegisterDiagsTemplates();
