/*
 * Keeps one shared record of calls and scripted outcomes behind a single lock. Answer, FailNext
 * and OnCall fill it by operation name; Run then logs the call, takes at most one scripted outcome
 * and returns or throws it. Results and failures are used up first in, first out, while hooks stay
 * until Reset. Names match by exact text, so a controller's operation needs its prefix, as in
 * "CUnitDesign::IsActiveView".
 */
#include "outside/design_adaptor/Spy.h"

#include "outside/design_element_model/CXception.h"

#include <charconv>
#include <deque>
#include <map>
#include <mutex>

namespace RuraraZuvoda::Adaptor {

namespace {

struct State {
    std::recursive_mutex lock;
    std::vector<Call> calls;
    std::map<std::string, std::deque<Spy::Result>> answers;
    std::map<std::string, std::deque<int32_t>> failures;
    // Several hooks may share a name; equal keys keep insertion order, so they run in the order
    // they were set.
    std::multimap<std::string, Spy::Hook> hooks;
    bool dental = true;
    bool zude = true;
};

State& S()
{
    static State s;
    return s;
}

} // namespace

std::string Call::ToString() const
{
    if (args.empty())
        return name;
    std::string text = name + "(";
    for (std::size_t i = 0; i < args.size(); ++i)
        text += (i ? "," : "") + args[i];
    return text + ")";
}

void Spy::Reset()
{
    State& s = S();
    std::lock_guard<std::recursive_mutex> hold(s.lock);
    s.calls.clear();
    s.answers.clear();
    s.failures.clear();
    s.hooks.clear();
    s.dental = s.zude = true;
}

std::vector<Call> Spy::Calls()
{
    std::lock_guard<std::recursive_mutex> hold(S().lock);
    return S().calls;
}

std::vector<std::string> Spy::Log()
{
    std::vector<std::string> out;
    // Calls returns a copy, so the texts are built without holding the lock.
    for (const Call& c : Calls())
        out.push_back(c.ToString());
    return out;
}

void Spy::Record(const std::string& name, std::vector<std::string> args)
{
    std::lock_guard<std::recursive_mutex> hold(S().lock);
    S().calls.push_back({name, std::move(args)});
}

void Spy::Answer(const std::string& operation, Result result)
{
    std::lock_guard<std::recursive_mutex> hold(S().lock);
    S().answers[operation].push_back(result);
}

void Spy::FailNext(const std::string& operation, int32_t code)
{
    std::lock_guard<std::recursive_mutex> hold(S().lock);
    S().failures[operation].push_back(code);
}

void Spy::OnCall(const std::string& operation, Hook hook)
{
    std::lock_guard<std::recursive_mutex> hold(S().lock);
    S().hooks.emplace(operation, std::move(hook));
}

void Spy::SetDentalManagerAvailable(bool available)
{
    std::lock_guard<std::recursive_mutex> hold(S().lock);
    S().dental = available;
}

void Spy::SetZudeManagerAvailable(bool available)
{
    std::lock_guard<std::recursive_mutex> hold(S().lock);
    S().zude = available;
}

bool Spy::DentalManagerAvailable()
{
    std::lock_guard<std::recursive_mutex> hold(S().lock);
    return S().dental;
}

bool Spy::ZudeManagerAvailable()
{
    std::lock_guard<std::recursive_mutex> hold(S().lock);
    return S().zude;
}

Spy::Result Spy::Run(const std::string& operation, std::vector<std::string> args, Result fallback)
{
    State& s = S();
    Call call{operation, std::move(args)};
    std::vector<Hook> hooks;
    bool fail = false;
    int32_t code = 0;
    Result result = fallback;
    {
        std::lock_guard<std::recursive_mutex> hold(s.lock);
        // Logged before the hooks run, so calls a hook makes come later in the log.
        s.calls.push_back(call);
        auto range = s.hooks.equal_range(operation);
        // Copied, so a hook may call OnCall or Reset without disturbing this loop.
        for (auto it = range.first; it != range.second; ++it)
            hooks.push_back(it->second);
        // A queued failure wins and leaves the answers alone: with one failure and one true
        // queued, the first call throws and the second returns true.
        if (auto f = s.failures.find(operation); f != s.failures.end() && !f->second.empty()) {
            fail = true;
            code = f->second.front();
            f->second.pop_front();
        }
        if (auto a = s.answers.find(operation); !fail && a != s.answers.end() && !a->second.empty()) {
            // A result of another type than the fallback is still used up here, but the typed Run
            // then returns its fallback: an int32_t 1 scripted for a bool operation has no effect.
            result = a->second.front();
            a->second.pop_front();
        }
    }
    // Outside the lock: a hook may call the stand-in again.
    for (const Hook& h : hooks)
        h(call);
    // Thrown only after the hooks, so their changes remain even when the operation fails.
    if (fail)
        throw Framework::CXception(Framework::eXception(code));
    return result;
}

std::string ArgText(int32_t v) { return std::to_string(v); }
std::string ArgText(bool v) { return v ? "True" : "False"; }
std::string ArgText(const std::string& v) { return v; }

std::string ArgText(float v)
{
    char buf[32];
    // to_chars writes no terminator, so the end comes from r.ptr; 0.5f gives "0.5" in any locale.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

} // namespace RuraraZuvoda::Adaptor
