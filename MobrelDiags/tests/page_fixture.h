// A stand-in progress page for the frame's tests: a window on a thread of its own that records
// every page message and answers action requests from a script (default: closed, -1).
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "MobrelDiags/DiagsApp.h"
#include "MobrelDiags/Tests/DiagTest.h"
#include "MobrelDiags/Threads/ThreadLogFile.h"
#include "diags_fixture.h"
#include "platform/win/Constants.h"
#include "platform/win/win_test.h"
#include "platform/win/win_thread.h"

namespace diags_test {

// Which fields are filled depends on the code: value holds a bare number, text the words of a
// request, and instructions and buttons come only with an action request. The rest keep their
// defaults.
struct PageRecord {
    uintptr_t code = 0;
    std::string text;
    std::string instructions;
    int buttons = 0;
    intptr_t value = 0;
};

class PageRecorder {
public:
    // One recorder serves the whole process, because the window procedure is a plain function and
    // has no object of its own to reach. Its contents therefore outlive a test unless Reset is
    // called.
    static PageRecorder& Get()
    {
        static PageRecorder recorder;
        return recorder;
    }
    void Reset()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_records.clear();
        m_answers.clear();
        m_packPage = false;
    }
    // The data-pack pages' codes: 0 is a bar position, not a text.
    void SetPackPage(bool pack)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_packPage = pack;
    }
    // Answers are used up in the order given, one per action request. After Answer(1) and
    // Answer(0), three requests get 1, 0 and then the default -1.
    void Answer(int result)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_answers.push_back(result);
    }
    // Hands out a copy, so a test can walk the list while the page's thread goes on adding to it.
    std::vector<PageRecord> Records()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_records;
    }
    // Waits (real time, at most the given seconds) for a code 3.
    bool WaitEnded(int seconds = 10)
    {
        // Each second is 100 rounds of 10 ms, so the default 10 gives 1000 rounds. An end recorded
        // before the call is found in the first round, without sleeping.
        for (int i = 0; i < seconds * 100; ++i) {
            for (const PageRecord& r : Records())
                if (r.code == kPageEnded)
                    return true;
            platform::win::Sleep(10);
        }
        return false;
    }

    static platform::win::LRESULT Procedure(platform::win::HWND window, uint32_t message, platform::win::WPARAM w,
                                            platform::win::LPARAM l)
    {
        if (message != platform::win::WM_APP)
            return platform::win::DefWindowProcA(window, message, w, l);
        Get().Take(w, l);
        return 0;
    }

private:
    // Runs on the page's own thread. The code alone decides whether the payload is a number or a
    // pointer, and to what, so a wrong branch would read a number as an address.
    void Take(uintptr_t code, intptr_t payload)
    {
        PageRecord r;
        r.code = code;
        // Held until the record is stored. A sender released by done may call Records() at once;
        // it then waits for this lock and is sure to find its own message in the list.
        std::lock_guard<std::mutex> lock(m_lock);
        // Must come before the general codes, since the pack pages reuse the same small numbers
        // with other payloads.
        if (m_packPage) {
            // 0 position, 1 seconds, 2 the path in hand, 3 the end.
            if (code == 2) {
                // The request still belongs to the sender. Its text is copied before done is set,
                // because after that the sender may let the request go.
                auto* p = reinterpret_cast<PromptRequest*>(payload);
                r.text = p->text;
                p->done = true;
            } else {
                r.value = payload;
            }
        } else if (code == kPageBox) {
            // Unlike the requests, a box text is handed over for good: the pointer is owned here
            // and deleted when the branch ends.
            std::unique_ptr<std::string> text(reinterpret_cast<std::string*>(payload));
            r.text = *text;
        } else if (code == kPagePrompt) {
            auto* p = reinterpret_cast<PromptRequest*>(payload);
            r.text = p->text;
            p->done = true;
        } else if (code == kPageAction) {
            auto* a = reinterpret_cast<ActionRequest*>(payload);
            r.text = a->text;
            r.instructions = a->instructions;
            r.buttons = a->buttons;
            // The result has to be written before done, which is the sender's signal to read it.
            a->result = m_answers.empty() ? -1 : m_answers.front();
            if (!m_answers.empty())
                m_answers.pop_front();
            a->done = true;
        } else if (code == kPageProgress) {
            auto* s = reinterpret_cast<ProgressStep*>(payload);
            r.text = s->label;
            s->done = true;
        } else {
            r.value = payload;
        }
        m_records.push_back(r);
    }

    std::mutex m_lock;
    std::vector<PageRecord> m_records;
    std::deque<int> m_answers;
    bool m_packPage = false;
};

// Fresh folders, the program's log in the work folder, and the stand-in page.
class DiagsPage : public DiagsFolders {
protected:
    void SetUp() override
    {
        // The base class comes first because the log goes into its work folder, and the recorder
        // is emptied before the window exists, so no new message can be lost to the reset.
        DiagsFolders::SetUp();
        PageRecorder::Get().Reset();
        TheApp().allTestsPassed = true;
        OpenLog(work / "Log.txt");
        host = std::make_unique<platform::test::Host>("DiagsTestPage", &PageRecorder::Procedure);
    }
    void TearDown() override
    {
        // The window goes first, so nothing is recorded during the rest. The log closes before the
        // base class deals with its folders, as Windows can refuse to delete an open file.
        host.reset();
        TheApp().log.reset();
        TheApp().allTestsPassed = true;
        DiagsFolders::TearDown();
    }
    void OpenLog(const std::filesystem::path& path)
    {
        // The old writer is closed before the new one is built. With the assignment below alone,
        // both would be open for a moment, perhaps on the same path.
        TheApp().log.reset();
        logFile = path;
        LogOpenRequest open{path.string(), 0, false, nullptr};
        TheApp().log = std::make_unique<CLogWriter>(open);
    }
    std::string LogText()
    {
        // A log must be open here. The flush brings lines the writer still holds into the file
        // before it is read.
        TheApp().log->Flush();
        return ReadWhole(logFile);
    }
    platform::win::HWND Page() const { return host->Window(); }

    std::unique_ptr<platform::test::Host> host;
    std::filesystem::path logFile;
};

} // namespace diags_test
