// Sub-tests without a controller: a scanner thread that answers the commands from a small
// script and records them, and a test that keeps the entries and the end it was given.
#pragma once
#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "MobrelDiags/Controller/ControllerRequests.h"
#include "MobrelDiags/DiagsApp.h"
#include "MobrelDiags/SubTests/SubTest.h"
#include "MobrelDiags/Tests/DiagTest.h"
#include "MobrelDiags/Threads/MessageThread.h"
#include "diags_fixture.h"
#include "platform/win/win_thread.h"

namespace diags_test {

// Runs on a thread of its own, as the sub-tests wait for replies to what they post. Each command
// becomes one line of text that starts with its code, such as "13 on 5", which the tests compare
// word for word.
class ScriptedScanner : public MessageThread {
public:
    ScriptedScanner() : MessageThread("scripted scanner")
    {
        CreateSuspended();
        Resume();
    }
    // The thread has to stop here and not in the base class: by then the command list would be
    // gone and OnMessage would no longer be this class's.
    ~ScriptedScanner() override { Stop(); }

    std::vector<std::string> Commands()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_commands;
    }
    // Returns once everything posted before has been handled.
    void Drain()
    {
        auto reached = std::make_shared<std::atomic<bool>>(false);
        // A refused task would never set the flag, and the loop below would not end.
        if (!PostTask([reached] { *reached = true; }))
            return;
        while (!reached->load())
            platform::win::Sleep(2);
    }
    // Compares whole lines, so "4" does not count "14", and a command with arguments needs them in
    // the text.
    int Count(const std::string& command)
    {
        int n = 0;
        for (const std::string& c : Commands())
            n += c == command ? 1 : 0;
        return n;
    }

    // Parameter answers by "id.axis"; others read "0".
    std::vector<std::pair<std::string, std::string>> parameters;
    // These switches and the query counter are atomic because a test uses them while the scanner's
    // thread is working. The parameters and the position are not, and have to be set before a
    // command that reads them is posted.
    std::atomic<bool> acceptMoves{true};
    std::atomic<bool> movesEnd{true};
    std::atomic<int> queries{0};
    double position[3] = {};

protected:
    void OnMessage(uintptr_t code, intptr_t payload) override
    {
        // The code selects the derived type for the casts below, so each code must come with its
        // own kind of request. A command without arguments may have a null payload.
        auto* request = reinterpret_cast<ScannerRequest*>(payload);
        std::string text = std::to_string(code);
        switch (code) {
        case 6:
        case 8:
            if (code == 6) {
                auto* m = static_cast<MoveRequest*>(request);
                char buffer[128];
                // %g drops trailing zeros, so 100.0 is recorded as "100" and 17.5 stays "17.5". It
                // keeps six significant digits.
                std::snprintf(buffer, sizeof buffer, " %d %g %g %g", m->type, m->p1, m->p2, m->p3);
                text += buffer;
                m->accepted = acceptMoves.load();
            } else {
                auto* m = static_cast<CircleMoveRequest*>(request);
                char buffer[192];
                std::snprintf(buffer, sizeof buffer, " %g,%g,%g %g,%g,%g %g,%g,%g %d", m->first.x(), m->first.y(),
                              m->first.z(), m->second.x(), m->second.y(), m->second.z(), m->vector[0], m->vector[1],
                              m->vector[2], m->mode);
                text += buffer;
                m->accepted = acceptMoves.load();
            }
            break;
        case 7:
        case 9:
            // Queries are counted but not recorded: their number depends on timing and would make
            // the command list differ from run to run. The early return also keeps done at false
            // while movesEnd is false.
            ++queries;
            request->done = movesEnd.load();
            return;
        case 11: {
            auto* r = static_cast<DataLoggerRequest*>(request);
            text += " " + r->name;
            for (int i = 0; i < r->channelCount; ++i)
                text += " " + r->channelNames[i] + ":" + std::to_string(r->channelKinds[i]);
            break;
        }
        case 13: {
            auto* r = static_cast<AxisEnableRequest*>(request);
            text += (r->on ? " on " : " off ") + std::to_string(r->selector);
            break;
        }
        case 14: {
            auto* r = static_cast<PositionRequest*>(request);
            for (int i = 0; i < 3; ++i)
                r->values[i] = position[i];
            break;
        }
        case 15: {
            auto* r = static_cast<ParameterRequest*>(request);
            const std::string key = std::to_string(r->parameterId) + "." + std::to_string(r->axis);
            // Writing "5" to parameter 7 of axis 1 is recorded as "15 write 7.1=5", and reading it
            // as "15 read 7.1".
            text += (r->read ? " read " : " write ") + key + (r->write ? "=" + r->value : "");
            r->result = "0";
            // The loop does not stop at a match, so with two entries for one key the later one
            // wins.
            for (const auto& [k, v] : parameters)
                if (k == key)
                    r->result = v;
            break;
        }
        default: break;
        }
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_commands.push_back(text);
        }
        // Comes last: done releases the sender, which may then read the reply or drop the request.
        // The command is already in the list by that time.
        if (request != nullptr)
            request->done = true;
    }

private:
    std::mutex m_lock;
    std::vector<std::string> m_commands;
};

// Results and notes share one type, told apart by note, so a test can compare the whole sequence
// in a single step. PrintTo makes GoogleTest show readable entries when it does not match.
struct Entry {
    std::string name;
    bool passed;
    std::string details;
    bool note;
    bool operator==(const Entry&) const = default;
    friend void PrintTo(const Entry& e, std::ostream* os)
    {
        *os << "{" << e.name << ", " << e.passed << ", \"" << e.details << "\", " << e.note << "}";
    }
};

// A test without threads: it keeps what the sub-tests log and how they end it.
class EntryTest : public CDiagTest {
public:
    void Start(platform::win::HWND, platform::win::HWND) override {}
    void Begin() override {}
    void OnScannerStatus(int) override {}
    void LogSubTestResult(const std::string& n, bool passed, const std::string& detail) override
    {
        entries.push_back({n, passed, detail, false});
    }
    void LogSubTestNote(const std::string& n, bool passed, const std::string& detail) override
    {
        entries.push_back({n, passed, detail, true});
    }
    void Finish(std::string problem, std::string instructions, bool passed) override
    {
        // Each call adds an end, so the size of the list also shows whether a test was ended
        // twice. The problem becomes the title and the instructions the text.
        ends.push_back({std::move(problem), std::move(instructions), passed});
    }
    struct End {
        std::string title;
        std::string text;
        bool passed;
    };
    // Neither list has a lock. When a sub-test runs on another thread, it must have finished
    // before they are read.
    std::vector<Entry> entries;
    std::vector<End> ends;
};

class SubTestBench : public DiagsFolders {
protected:
    void SetUp() override
    {
        DiagsFolders::SetUp();
        TheApp().programFolder = work.string();
        TheApp().resultsFolder = (work / "Results").string();
    }
    void WriteIni(const std::string& text) { WriteWhole(TheApp().IniPath(), text); }

    // GoogleTest builds a new fixture for each test, so the command list and the entries start
    // empty. Members are destroyed in reverse order, so the scanner goes after the owner.
    ScriptedScanner scanner;
    EntryTest owner;
};

} // namespace diags_test
