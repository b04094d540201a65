// Stands in for the suite's design managers and view controllers (RuraraZuvoda.Adaptor): the
// spy behind them. Every operation of the stand-in records one call (name and arguments as text)
// in one ordered log, runs the hooks set for its name (a hook may change the element model, as the
// real manager does, say by attaching a generated coping's shape), throws a failure scripted for
// it, and answers the next result scripted for it or else its default.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#define RZA_API __attribute__((visibility("default")))

namespace RuraraZuvoda::Adaptor {

struct Call {
    std::string name;
    std::vector<std::string> args;
    // "name" or "name(a,b)".
    std::string ToString() const;
};

class RZA_API Spy {
public:
    using Result = std::variant<bool, int32_t, float>;
    using Hook = std::function<void(const Call&)>;

    // Forgets calls, results, failures and hooks; both managers become fetchable again.
    static void Reset();
    static std::vector<Call> Calls();
    // The calls as text ("DeleteDentalManager", "LoadCoping(7,C:\x\Coping_7.vuv)").
    static std::vector<std::string> Log();
    // Records a call that is not the stand-in's own (a test's or another library's).
    static void Record(const std::string& name, std::vector<std::string> args = {});

    // Results of the next calls of the operation, used up in order.
    static void Answer(const std::string& operation, Result result);
    // The next call of the operation throws the element model's failure with that code.
    static void FailNext(const std::string& operation, int32_t code);
    static void OnCall(const std::string& operation, Hook hook);

    // When false, Fetch of that manager answers null (the manager is missing).
    static void SetDentalManagerAvailable(bool available);
    static void SetZudeManagerAvailable(bool available);
    static bool DentalManagerAvailable();
    static bool ZudeManagerAvailable();

    // What every operation does: record, hooks, failure, answer.
    static Result Run(const std::string& operation, std::vector<std::string> args, Result fallback);
    template <class R>
    static R Run(const std::string& operation, std::vector<std::string> args, R fallback)
    {
        const Result r = Run(operation, std::move(args), Result(fallback));
        if (const R* v = std::get_if<R>(&r))
            return *v;
        return fallback;
    }
};

// Argument texts: whole numbers in decimal, True/False, floats in their shortest form.
RZA_API std::string ArgText(int32_t v);
RZA_API std::string ArgText(bool v);
RZA_API std::string ArgText(float v);
RZA_API std::string ArgText(const std::string& v);
inline std::string ArgText(const char* v) { return ArgText(std::string(v ? v : "")); }
inline std::string ArgText(uint32_t v) { return std::to_string(v); }

template <class... A>
std::vector<std::string> Args(const A&... a)
{
    return {ArgText(a)...};
}

} // namespace RuraraZuvoda::Adaptor
