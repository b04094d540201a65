// The wizard and its pages: welcome, diagnostic progress, customer data, data pack (ordinary
// and for "/dezida"), e-mail warning and finished. Worker threads reach a page only by WM_APP
// posts; a page never waits for a worker except when it stops the pack thread, and then it
// serves its own messages meanwhile.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MobrelDiags/CustData.h"
#include "MobrelDiags/Tests/DiagTest.h"
#include "MobrelDiags/Threads/ThreadFilePack.h"
#include "platform/win/win_controls.h"
#include "platform/win/win_propsheet.h"

// Registers the program's dialog templates with the window layer (once).
void RegisterDiagsTemplates();

class CRTWizard : public platform::win::PropertySheet {
public:
    CRTWizard() : PropertySheet("", nullptr, 0) {}
};

// A page that shares the customer record.
class CDiagsPage : public platform::win::PropertyPage {
public:
    CDiagsPage(int templateId, CCustData* record) : PropertyPage(templateId), m_record(record) {}

protected:
    void SetButtons(uint32_t flags);
    void SetItemText(int id, const std::string& text);
    std::string ItemText(int id) const;
    CCustData* m_record;
};

class CPageWelcome : public CDiagsPage {
public:
    CPageWelcome() : CDiagsPage(133, nullptr) {}
    bool OnSetActive() override;
};

// Makes the top-level test of an index (0 connection, 1 mechanism, 2 probe); null for a test
// this build does not have, whose row is then shown as not run.
using DiagTestFactory = std::function<DiagTestPtr(int index)>;
void SetDiagTestFactory(DiagTestFactory factory);

class CPageDiagProgress : public CDiagsPage {
public:
    enum Image { kWaiting = 0, kRunning = 1, kPassed = 2, kFailed = 3, kNotRun = 4 };
    explicit CPageDiagProgress(CCustData* record) : CDiagsPage(135, record) {}
    ~CPageDiagProgress() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnQueryCancel() override;
    bool IsBusy() const override { return m_running; }
    bool OnWindowMessage(uint32_t message, platform::win::WPARAM w, platform::win::LPARAM l,
                         platform::win::LRESULT* result) override;

    // The shown state, for tests.
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    int RowImage(int row) const { return m_rows[static_cast<std::size_t>(row)].image; }
    const platform::win::ImageList& Images() const { return m_images; }
    int OverallPosition() const { return m_overall.GetPos(); }
    int StepPosition() const { return m_step.GetPos(); }
    bool StepShown() const;
    // A progress record as the page takes it (code 4).
    void TakeProgress(ProgressStep& step);
    void OnTimerTick();

private:
    struct Row {
        int test;
        int image;
    };
    void StartNext(int from);
    void EndTest(bool passed);
    void FinishRun();
    void SetImage(int test, int image);
    void ShowStep(bool show);

    bool m_enabled[3] = {false, false, false};
    std::vector<Row> m_rows;
    platform::win::ImageList m_images; // the list's status pictures
    int m_current = -1;
    std::string m_lastStep; // the step of the current test last reported
    DiagTestPtr m_test;
    bool m_running = false;
    bool m_started = false;
    struct {
        int fallbackPosition = 0, overallFrom = 0, overallTo = 0, stepFrom = 0, stepTo = 0, seconds = 0;
    } m_last;
    int m_ticks = 0;
    double m_perTick = 0.0;
    platform::win::ProgressCtrl m_overall;
    platform::win::ProgressCtrl m_step;
};

class CPageCustData : public CDiagsPage {
public:
    explicit CPageCustData(CCustData* record) : CDiagsPage(146, record) {}
    bool OnSetActive() override;
    bool OnCommand(int id, uint32_t code, platform::win::HWND control) override;
    bool OnHeadlessInput() override;
    const std::vector<std::string>& Serials() const { return m_serials; }

private:
    void Update();
    std::vector<std::string> m_serials;
};

class CPageDataPackBase : public CDiagsPage {
public:
    CPageDataPackBase(int templateId, CCustData* record) : CDiagsPage(templateId, record) {}
    ~CPageDataPackBase() override;
    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    bool OnQueryCancel() override;
    bool IsBusy() const override { return m_packing; }
    bool OnWindowMessage(uint32_t message, platform::win::WPARAM w, platform::win::LPARAM l,
                         platform::win::LRESULT* result) override;
    int BarPosition() const { return m_bar.GetPos(); }
    bool TimerRunning() const { return m_timer; }

protected:
    virtual void ChooseShipping() = 0;
    void StopPack();

private:
    std::unique_ptr<CThreadFilePack> m_pack;
    bool m_packing = false;
    bool m_timer = false;
    int m_ticks = 0;
    double m_perTick = 0.0;
    platform::win::ProgressCtrl m_bar;
};

class CPageDataPack : public CPageDataPackBase {
public:
    static constexpr int kShipByEmail = 1030;
    static constexpr int kShipByFile = 1028;
    explicit CPageDataPack(CCustData* record) : CPageDataPackBase(147, record) {}
    bool OnCommand(int id, uint32_t code, platform::win::HWND control) override;
    bool EmailChecked() const { return m_email; }
    bool EmailEnabled() const { return m_emailEnabled; }

protected:
    void ChooseShipping() override;

private:
    void ShowShipping();
    bool m_email = false;
    bool m_emailEnabled = true;
};

class CPageDataPack_Dezida : public CPageDataPackBase {
public:
    explicit CPageDataPack_Dezida(CCustData* record) : CPageDataPackBase(150, record) {}

protected:
    void ChooseShipping() override;
};

class CPageEmailWarning : public CDiagsPage {
public:
    explicit CPageEmailWarning(CCustData* record) : CDiagsPage(148, record) {}
    bool OnSetActive() override;
    int OnWizardNext() override;
};

class CPageFinished : public CDiagsPage {
public:
    explicit CPageFinished(CCustData* record) : CDiagsPage(149, record) {}
    bool OnSetActive() override;
};

// The text that names the data file: the start text, the ini's e-mail address between double
// quotes, a full stop, two line breaks and the file's path.
std::string SendFileText(int startText, const CCustData& record);
