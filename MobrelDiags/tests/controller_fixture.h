// The controller client on the simulator: a scanner thread that owns a CVXController and a
// process thread that records every notification it is sent, with the program's settings and
// log in fresh folders.
#pragma once
#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "MobrelDiags/Controller/VXController.h"
#include "MobrelDiags/DiagsApp.h"
#include "MobrelDiags/Threads/ThreadProcess.h"
#include "MobrelDiags/Threads/ThreadScanner.h"
#include "outside/vxcontroller/VxServer.h"
#include "page_fixture.h"
#include "platform/win/win_test.h"
#include "platform/win/win_thread.h"

namespace diags_test {

// One message as the process thread got it. Expected lists can be written as constants because
// payloads that are pointers are stored as 0.
struct Notice {
    uintptr_t code = 0;
    intptr_t value = 0;
    bool operator==(const Notice& o) const { return code == o.code && value == o.value; }
};

// gtest finds this operator by the argument's namespace and prints a notice as (1,7) in a failure,
// not as raw bytes.
inline std::ostream& operator<<(std::ostream& out, const Notice& n)
{
    return out << "(" << n.code << "," << n.value << ")";
}

// Records the notifications, then lets the frame free their payloads.
class RecordingProcess : public CThreadProcess {
public:
    std::vector<Notice> Notices()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_notices;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_notices.clear();
    }
    // Copies of the latest payloads of codes 3 and 4. They are filled before their notice is added
    // under the same lock, so read them after the notice was seen.
    ScannerIdentity identity;
    double sphere[4] = {};

protected:
    // Runs on the process thread. The payload has to be copied before the base class is called,
    // since it is freed there.
    void OnMessage(uintptr_t code, intptr_t payload) override
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            if (code == 3) {
                const auto* id = reinterpret_cast<const ScannerIdentity*>(payload);
                identity.serialNumber = id->serialNumber;
                identity.controllerVersion = id->controllerVersion;
                identity.configVersion = id->configVersion;
            } else if (code == 4) {
                const auto* values = reinterpret_cast<const double*>(payload);
                std::copy(values, values + 4, sphere);
            }
            // An address differs from run to run: the identity is stored as {3, 0}, while a status
            // such as {1, 7} keeps its value.
            m_notices.push_back({code, code == 3 || code == 4 ? 0 : payload});
        }
        // Called outside the lock, so a test that polls Notices() is not held up by the base
        // class.
        CThreadProcess::OnMessage(code, payload);
    }

private:
    std::mutex m_lock;
    std::vector<Notice> m_notices;
};

// The expected call records contain C1, Orvo5 and GroupXYZ, so a name changed here changes them
// too.
inline const char* const kControllerIni = "[Vexmar Controller]\nController ID=C1\nProbe Name=Orvo5\n"
                                          "Axis Group Name=GroupXYZ\n[Connection]\nMac Timeout=3\n"
                                          "Info Timeout=2\nBoot Timeout=3\n";

class ControllerLink : public DiagsPage {
protected:
    // TheApp() is one object for all tests; the folders set here are cleared again in TearDown.
    void SetUp() override
    {
        DiagsPage::SetUp();
        TheApp().programFolder = work.string();
        TheApp().controllerFolder = (work / "Vexmar").string();
        TheApp().resultsFolder = (work / "Results").string();
        std::filesystem::create_directories(work / "Results");
        platform::test::ClearMessageBoxLog();
        platform::test::ClearAnswers();
    }
    void TearDown() override
    {
        // The threads go first, because they use the scenario and the folders while they run.
        StopThreads();
        vx::VxServer::ResetToDefault();
        TheApp().programFolder.clear();
        TheApp().controllerFolder.clear();
        TheApp().resultsFolder.clear();
        TheApp().controllerConfigFile.clear();
        DiagsPage::TearDown();
    }
    // A scenario whose configuration file goes to the controller folder.
    static vx::SimScenario Scenario()
    {
        // Takes the folder from TheApp(), so call this after SetUp has set it.
        vx::SimScenario s;
        s.homeDir = TheApp().controllerFolder;
        return s;
    }
    // Writes the settings, installs the scenario and starts both threads.
    void Begin(const vx::SimScenario& scenario, const std::string& ini = kControllerIni, bool setScenario = true)
    {
        WriteWhole(work / "MobrelDiags.ini", ini);
        // Without setScenario the server keeps the scenario it has, and the scenario argument is
        // not used.
        if (setScenario)
            vx::VxServer::SetScenario(scenario);
        process = std::make_unique<RecordingProcess>();
        ASSERT_TRUE(process->CreateSuspended());
        process->Resume();
        scanner = std::make_unique<CThreadScanner>();
        ASSERT_TRUE(scanner->CreateSuspended());
        // The scanner gets its target while still suspended, so it cannot handle a command before
        // it knows where to post.
        scanner->SetProcessThread(process.get());
        scanner->Resume();
    }
    // The scanner stops first, as it holds a plain pointer to the process thread. The null checks
    // allow a second call, such as TearDown's after a test's own.
    void StopThreads()
    {
        if (scanner)
            scanner->Stop();
        scanner.reset();
        if (process)
            process->Stop();
        process.reset();
    }
    // Runs the task on the scanner thread and waits for it.
    void OnScanner(const std::function<void(CVXController&)>& task)
    {
        // The lambda refers to locals of this function, which stay alive because it waits for the
        // promise.
        std::promise<void> ran;
        ASSERT_TRUE(scanner->PostTask([&] {
            task(*scanner->Controller());
            ran.set_value();
        }));
        ran.get_future().wait();
    }
    // Polls (real time, at most 20 s) until the notices satisfy the test.
    bool WaitNotices(const std::function<bool(const std::vector<Notice>&)>& enough)
    {
        for (int i = 0; i < 2000; ++i) {
            if (enough(process->Notices()))
                return true;
            platform::win::Sleep(10);
        }
        return false;
    }
    // An older notice with the code satisfies this at once, so clear the notices between two
    // requests that answer alike.
    bool WaitNotice(uintptr_t code)
    {
        return WaitNotices([code](const std::vector<Notice>& all) {
            for (const Notice& n : all)
                if (n.code == code)
                    return true;
            return false;
        });
    }
    // The connection statuses that end a Connect.
    bool WaitConnectEnd()
    {
        // Status 7 is success and 11 upwards are failures; {1, 5} keeps the wait going, {1, 15}
        // ends it.
        return WaitNotices([](const std::vector<Notice>& all) {
            for (const Notice& n : all)
                if (n.code == 1 && (n.value == 7 || n.value >= 11))
                    return true;
            return false;
        });
    }
    // Clears the notices and the server's record at the end, so the test that follows sees just
    // its own calls.
    void ConnectAll()
    {
        scanner->Post(0, 0);
        ASSERT_TRUE(WaitConnectEnd());
        ASSERT_EQ(process->Notices().back(), (Notice{1, 7}));
        process->Clear();
        vx::VxServer::ClearRecord();
    }
    static std::vector<std::string> Boxes()
    {
        std::vector<std::string> texts;
        for (const platform::test::BoxRecord& b : platform::test::MessageBoxLog())
            texts.push_back(b.text);
        return texts;
    }
    // The recorded lines that start with one of the prefixes, in order.
    static std::vector<std::string> RecordOf(std::initializer_list<const char*> prefixes)
    {
        std::vector<std::string> out;
        for (const std::string& line : vx::VxServer::Record())
            for (const char* p : prefixes)
                if (line.rfind(p, 0) == 0) {
                    out.push_back(line);
                    // One entry per line, even when two prefixes fit. Note that "axis" also takes
                    // the "axisgroup" lines.
                    break;
                }
        return out;
    }

    // Declared before the scanner and so destroyed after it, the same order as in StopThreads.
    std::unique_ptr<RecordingProcess> process;
    std::unique_ptr<CThreadScanner> scanner;
};

} // namespace diags_test
