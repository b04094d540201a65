// Stands in for the managed runtime's multicast delegates and the picture-box control that hosts
// a native view. An Event holds handlers in the order they were added; invoking it calls each on
// the caller's thread, over a snapshot taken at the call (a handler that adds or removes handlers
// changes the next call, not this one). An empty event does nothing; a handler's exception leaves
// the invocation and the handlers after it are not called. Header only, no dependencies.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform::dotnet {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    // Names one added handler; 0 is never given out.
    using Token = std::uint64_t;

    // Adds the handler at the end; an empty function is not added and gets token 0.
    Token Add(Handler handler)
    {
        if (!handler)
            return 0;
        const Token token = ++m_lastToken;
        m_handlers.push_back({token, std::make_shared<Handler>(std::move(handler))});
        return token;
    }

    // Takes out the handler of that token; false when no handler has it.
    bool Remove(Token token)
    {
        for (auto it = m_handlers.begin(); it != m_handlers.end(); ++it)
            if (it->token == token) {
                m_handlers.erase(it);
                return true;
            }
        return false;
    }

    void Clear() { m_handlers.clear(); }
    bool IsSet() const { return !m_handlers.empty(); }
    explicit operator bool() const { return IsSet(); }
    std::size_t Count() const { return m_handlers.size(); }

    void Invoke(Args... args) const
    {
        if (m_handlers.empty())
            return;
        const std::vector<Entry> now = m_handlers;
        for (const Entry& e : now)
            (*e.handler)(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        Token token;
        std::shared_ptr<Handler> handler;
    };
    std::vector<Entry> m_handlers;
    Token m_lastToken = 0;
};

// The control a native view is created in: its window handle as the native side takes it, and
// its placement in the parent.
struct ViewHost {
    std::int32_t Handle = 0;
    std::int32_t Width = 0;
    std::int32_t Top = 0;
    std::int32_t Height = 0;

    std::int32_t Bottom() const { return Top + Height; }
};

} // namespace platform::dotnet
