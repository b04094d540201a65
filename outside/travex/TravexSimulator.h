// A scanner controller without a machine: it plays a scripted scenario on a thread of its own,
// so observers are called the way the real controller calls them (from a thread that is not
// the caller's). A script is a list of steps: state changes, user instructions with their
// arguments, notifications with their pick-point, stylus-name or scan-definition arguments,
// batches of generated points, boss measurements and the operation's end (success, failure or
// abort). Steps can wait for Continue or CompletePickPoints. Injected error codes make single
// operations fail. The same script and seed give the same calls with the same numbers. Once
// SetOpObserver or RemoveStateObserver has returned, no call to the observer they took away is
// under way or follows (from another thread they wait for a call in progress).
#pragma once

#include "outside/travex/Travex.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TRAVEX_API CTravexSimulator : public ITravex {
public:
    enum class Op { Scan, Continue, CompletePickPoints, DeleteLastPickPoint, Abort, GetStyli, GetPosition, GetState };
    // SphereCapRows: a raster whose rows (back and forth over [-size, size]^2, on a sphere of
    // radius 5 size with its top at z = 0) arrive one batch each, after a section start (9).
    enum class Pattern { SphereCapRaster, Spiral, Grid, SphereCapRows };

    struct Step {
        enum class Kind {
            State,
            Instruction,
            Notification,
            Points,
            Boss,
            Succeed,
            Fail,
            Aborted,
            WaitContinue,
            WaitPickPoints
        };
        Kind kind = Kind::Succeed;
        int code = 0; // state, instruction or notification number; error of a failure
        enum class Arg { None, PickPoint, Stylus, Definition } arg = Arg::None;
        double x = 0, y = 0, z = 0; // pick point; centre of generated points
        int object = 0, type = 0;   // pick point's object and type; object of a scan definition
        std::wstring stylus;
        Pattern pattern = Pattern::Grid;
        unsigned count = 0, batch = 0;
        double size = 5, noise = 0;
        double boss[7] = {};
    };

    static Step State(int state);
    static Step Instruction(int instruction); // no arguments (3: turnover flip)
    static Step PickPointRequired(int object, int type);
    static Step StylusChangeRequired(std::wstring name);
    static Step Notify(int message); // no arguments
    static Step NotifyPickPoint(int message, double x, double y, double z, int object, int type);
    // Notification 5 with the scan definition of that object as the Scan call passed it.
    static Step NotifyScanStarted(int object);
    // count points in batches of batch; size is the radius or half width; noise the amplitude of the
    // seeded disturbance along z.
    static Step Points(Pattern pattern, unsigned count, unsigned batch, double size = 5, double noise = 0);
    static Step Boss(double radius, double x, double y, double z, double i, double j, double k);
    static Step Succeed();
    static Step Fail(TravexError error);
    static Step Aborted();
    static Step WaitContinue();
    static Step WaitPickPoints();

    explicit CTravexSimulator(uint32_t seed = 1);
    ~CTravexSimulator() override;

    // The script that every Scan plays.
    void SetScanScript(std::vector<Step> script);
    // Plays a script now on the simulator's thread (state changes outside a scan); false while busy.
    bool Play(std::vector<Step> script);
    // Waits until the playing script has ended; false when it has not after the time.
    bool WaitIdle(int milliseconds = 5000);
    // The next calls of op return the error (0 clears it).
    void InjectError(Op op, TravexError error);
    void SetState(int state);
    void SetStyli(std::vector<std::pair<std::wstring, bool>> styli);
    void SetPosition(double x, double y, double z);

    std::vector<CScanDefinition> LastDefinitions() const;
    // Every operation called on the interface, by name, in order.
    std::vector<std::string> Calls() const;
    std::thread::id PlayThread() const;

    int GetState() override;
    TravexError AddStateObserver(ITravexStateObserver* observer) override;
    TravexError RemoveStateObserver(ITravexStateObserver* observer) override;
    ITravexOpObserver* GetOpObserver() override;
    TravexError SetOpObserver(ITravexOpObserver* observer) override;
    TravexError Scan(const CScanDefinition* definitions, unsigned count, ITravexOpObserver* observer) override;
    TravexError Continue() override;
    TravexError CompletePickPoints() override;
    TravexError DeleteLastPickPoint() override;
    TravexError Abort() override;
    TravexError GetLastError() override;
    TravexError GetStyli(CStylusDetails*** styli, unsigned* count) override;
    TravexError GetPosition(double* x, double* y, double* z) override;

    // Returned by Scan and Play while a script plays.
    static constexpr TravexError kBusy = 17;
    // The error that Aborted steps and Abort calls leave.
    static constexpr TravexError kAborted = 18;

private:
    TravexError Enter(Op op, const char* name);
    void Run(std::vector<Step> script);
    void Emit(const Step& step);
    void EmitPoints(const Step& step);
    void EmitRows(const Step& step);
    uint32_t Next();
    void Join();

    mutable std::mutex m_mutex;
    // Held around every observer call, taken before m_mutex.
    std::recursive_mutex m_callbacks;
    std::condition_variable m_wake;
    std::thread m_thread;
    std::thread::id m_playThread;
    bool m_playing = false, m_continued = false, m_pickPointsDone = false, m_abort = false;
    uint32_t m_seed;
    int m_state = kTravexStateReady;
    TravexError m_lastError = 0;
    double m_position[3] = {};
    std::vector<Step> m_scanScript;
    std::vector<CScanDefinition> m_definitions;
    std::vector<ITravexStateObserver*> m_stateObservers;
    ITravexOpObserver* m_opObserver = nullptr;
    std::map<Op, TravexError> m_errors;
    std::vector<std::pair<std::wstring, bool>> m_styli;
    std::vector<std::string> m_calls;
};
