#include "outside/design_element_model/Script.h"

#include "outside/design_element_model/CXception.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <utility>

namespace RuraraZuvoda::Framework::testing {

namespace {

struct Script {
    std::recursive_mutex lock;
    std::deque<std::pair<std::string, eXception>> failures;
    std::function<void(const char*)> trace;
    std::function<void(ITooth&)> maker;
};

Script& TheScript()
{
    static Script s;
    return s;
}

// Most runs script nothing: the model's hot calls then cost one load.
std::atomic<bool> g_active{false};

} // namespace

void FailNextCall(const char* operation, eXception code)
{
    Script& s = TheScript();
    std::lock_guard<std::recursive_mutex> hold(s.lock);
    s.failures.emplace_back(operation ? operation : "", code);
    g_active = true;
}

void SetCallTrace(std::function<void(const char*)> trace)
{
    Script& s = TheScript();
    std::lock_guard<std::recursive_mutex> hold(s.lock);
    s.trace = std::move(trace);
    g_active = s.trace || !s.failures.empty();
}

void SetToothMaker(std::function<void(ITooth&)> maker)
{
    Script& s = TheScript();
    std::lock_guard<std::recursive_mutex> hold(s.lock);
    s.maker = std::move(maker);
}

void ToothMade(ITooth& tooth)
{
    std::function<void(ITooth&)> maker;
    {
        Script& s = TheScript();
        std::lock_guard<std::recursive_mutex> hold(s.lock);
        maker = s.maker;
    }
    if (maker)
        maker(tooth);
}

void ResetScript()
{
    Script& s = TheScript();
    std::lock_guard<std::recursive_mutex> hold(s.lock);
    s.failures.clear();
    s.trace = nullptr;
    s.maker = nullptr;
    g_active = false;
}

void ScriptedCall(const char* operation)
{
    if (!g_active)
        return;
    Script& s = TheScript();
    std::function<void(const char*)> trace;
    bool fail = false;
    eXception code = eUnknownException;
    {
        std::lock_guard<std::recursive_mutex> hold(s.lock);
        trace = s.trace;
        for (auto it = s.failures.begin(); it != s.failures.end(); ++it)
            if (it->first == operation) {
                code = it->second;
                fail = true;
                s.failures.erase(it);
                break;
            }
    }
    if (trace)
        trace(operation);
    if (fail)
        throw CXception(code);
}

} // namespace RuraraZuvoda::Framework::testing
