// How the program calls the controller server: a counted reference per object, and a check of
// every result. A negative result becomes a VxComError carrying the result, the object's role,
// its interface and the server's description; a call through a missing object raises one with
// E_POINTER before anything is called.
#pragma once
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

#include "outside/vxcontroller/VxServer.h"

struct VxComError : std::runtime_error {
    VxComError(platform::com::HRESULT hr, std::string objectName, std::string interfaceId, std::string text)
        : std::runtime_error(text), hresult(hr), object(std::move(objectName)), iid(std::move(interfaceId)),
          description(std::move(text))
    {}
    platform::com::HRESULT hresult;
    std::string object;
    std::string iid;
    std::string description;
};

// One counted reference to a server object; null when the object could not be made.
template <typename T>
class VxRef {
public:
    VxRef() = default;
    ~VxRef() { Release(); }
    VxRef(const VxRef&) = delete;
    VxRef& operator=(const VxRef&) = delete;
    // A new object of the role (the one from before released first); false when null.
    bool Create(vx::Role role)
    {
        Release();
        m_p = vx::VxServer::CreateAs<T>(role);
        return m_p != nullptr;
    }
    // Takes another reference to the same object.
    void Share(T* p)
    {
        if (p != nullptr)
            p->AddRef();
        Release();
        m_p = p;
    }
    void Release()
    {
        if (T* p = std::exchange(m_p, nullptr))
            p->Release();
    }
    T* get() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    T* m_p = nullptr;
};

// Raises a negative result as a VxComError.
inline void VxCheck(platform::com::HRESULT hr, const vx::IVxObject* object)
{
    if (hr >= 0)
        return;
    std::string text = vx::VxServer::TakeErrorDescription();
    if (text.empty())
        text = "Error 0x" + [hr] {
            char buf[12];
            std::snprintf(buf, sizeof buf, "%08X", static_cast<unsigned>(hr));
            return std::string(buf);
        }();
    throw VxComError(hr, object ? vx::RoleName(object->GetRole()) : "", object ? object->Iid() : "", text);
}

// The object behind the reference, or a VxComError with E_POINTER.
template <typename T>
T* VxUse(const VxRef<T>& ref, const char* what)
{
    if (!ref)
        throw VxComError(platform::com::E_POINTER, what, "", "Invalid pointer");
    return ref.get();
}

// Calls a method and checks its result: VX_CALL(ref, Method(args)).
#define VX_CALL(ref, call) VxCheck(VxUse(ref, #ref)->call, (ref).get())
