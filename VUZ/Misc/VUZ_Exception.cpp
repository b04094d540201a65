/*
 * Turns reason codes into readable text, builds the exception's message from it, and provides the
 * functions that throw. A throw entry composes the location, and a CZPK_Exception constructor
 * joins it with the reason or message into one owned C string. GetExceptionMessage later takes
 * that string apart by searching for the same markers, so the layouts written by the constructors
 * and by GetVUZExceptionLocation must change together with it. A per-thread counter stops a throw
 * from starting another while its strings are being built.
 */
#include "VUZ/Misc/VUZ_Exception.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace VUZ {

namespace {

struct ReasonEntry {
    const char* prefix;
    const char* text;
};

constexpr const char* kMemory = "Memory Exception: ";
constexpr const char* kGeometry = "Geometry Exception: ";
constexpr const char* kMath = "Math Exception: ";
constexpr const char* kFile = "File Exception: ";
constexpr const char* kGeneral = "General Exception: ";
constexpr const char* kLowLevel = "Low level Exception: ";
constexpr const char* kUnhandled = "Unhandled Exception!";

// The reason code is the index, so a row's position is its meaning: inserting or moving one shifts
// the texts of those after it. The size must agree with the bound in Known.
constexpr ReasonEntry kReasons[36] = {
    {kMemory, "Null parameter assignment!"},      // 0
    {kMemory, "Invalid pointer!"},                // 1
    {kMemory, "Allocation failure!"},             // 2
    {kMemory, "DeAllocation failure!"},           // 3
    {kGeometry, "Index out of range!"},           // 4
    {kGeometry, "Parameter out of range!"},       // 5
    {kGeometry, "Curve not on surface!"},         // 6
    {kGeometry, "Point not on surface!"},         // 7
    {kGeometry, "Contour discontinuous!"},        // 8
    {kGeometry, "Invalid surface!"},              // 9
    {kGeometry, kUnhandled},                      // 10
    {kGeometry, "Invalid curve parameter!"},      // 11
    {kGeometry, "Invalid offset parameters!"},    // 12
    {kGeometry, "Invalid object construction!"},  // 13
    {kGeometry, "Invalid parameter"},             // 14
    {kGeometry, kUnhandled},                      // 15
    {kMath, "Division by zero!"},                 // 16
    {kMath, kUnhandled},                          // 17
    {kMath, "Floating point exception!"},         // 18
    {kFile, "Invalid path!"},                     // 19
    {kFile, "Path larger than 2K characters!"},   // 20
    {kFile, "File not found!"},                   // 21
    {kGeneral, kUnhandled},                       // 22
    {"Invalid VUV key Exception: ", kUnhandled},  // 23
    {kGeneral, "STD internal exception!"},        // 24
    {kGeneral, "Invalid Operation!"},             // 25
    {kGeneral, kUnhandled},                       // 26
    {kLowLevel, "Access Violation!"},             // 27
    {kLowLevel, "Array Bounds Exceeded!"},        // 28
    {kLowLevel, "Float Overflow!"},               // 29
    {kLowLevel, "Float Stack Check!"},            // 30
    {kLowLevel, "Float Underflow!"},              // 31
    {kLowLevel, "Int Overflow!"},                 // 32
    {kLowLevel, "Noncontinuable Exception!"},     // 33
    {kLowLevel, "Stack Overflow!"},               // 34
    {kLowLevel, "Invalid Handle!"},               // 35
};

bool Known(EZPKExceptionReason reason) noexcept
{
    // The signed comparison also turns away negative codes, which would otherwise index before the
    // table.
    return static_cast<int32_t>(reason) >= 0 && static_cast<int32_t>(reason) < 36;
}

} // namespace

// Codes outside the table fall back here and in GetReasonText, so 40 reads "General Exception:
// Unhandled Exception!".
const char* GetReasonPrefix(EZPKExceptionReason reason) noexcept
{
    return Known(reason) ? kReasons[reason].prefix : kGeneral;
}

const char* GetReasonText(EZPKExceptionReason reason) noexcept
{
    return Known(reason) ? kReasons[reason].text : kUnhandled;
}

// Code 16, for example, gives "Math Exception: Division by zero!".
CZPK_String GetReason(EZPKExceptionReason reason)
{
    CZPK_String s(GetReasonPrefix(reason));
    s += GetReasonText(reason);
    return s;
}

CZPK_String GetVUZExceptionLocation(const char* function, const char* file, long line, const char* stamp)
{
    CZPK_String s;
    // The line number is padded on the right to five places, so 42 is followed by three extra
    // blanks. The closing "] -> " is what GetExceptionMessage looks for.
    s.Format("%s IN %s @ %-5ld [%s] -> ", function ? function : "", file ? file : "", line, stamp ? stamp : "");
    return s;
}

// Recovers the bare message from the full text, or the reason when there is none. With reason 14
// and the message "Bad size", the text ends in "Bad sizeGeometry Exception: Invalid parameter",
// and "Bad size" is returned.
CZPK_String GetExceptionMessage(const CZPK_Exception& e)
{
    const std::string text = e.what();
    const std::string reason = GetReason(e.GetReasonCode()).GetString();
    std::string message;
    // The last marker is taken, so the same words inside a parameter name or location do not
    // mislead the search.
    const std::size_t marked = text.rfind(" Message - ");
    const std::size_t located = text.find("] -> ");
    if (marked != std::string::npos) {
        // 11 is the length of the marker; the 5 further down is that of "] -> ".
        message = text.substr(marked + 11);
        if (message.size() >= reason.size() && message.compare(message.size() - reason.size(), reason.size(), reason) == 0)
            message.resize(message.size() - reason.size());
    } else if (e.GetReasonCode() == ZPK_STD_EXCEPTION && located != std::string::npos) {
        message = text.substr(located + 5);
    }
    return CZPK_String(message.empty() ? reason.c_str() : message.c_str());
}

// ---- CZPK_Exception ----

CZPK_Exception::CZPK_Exception(EZPKExceptionReason reason, const CZPK_String& location) : m_reason(reason)
{
    CZPK_String text(location);
    text += GetReason(reason);
    ConstructReason(text.GetBuffer(), text.Length());
}

CZPK_Exception::CZPK_Exception(EZPKExceptionReason reason, const CZPK_String& parameter, const CZPK_String& message,
                               const CZPK_String& location)
    : m_reason(reason)
{
    CZPK_String text("Param name - ");
    text += parameter;
    text += " Location - ";
    text += location;
    text += " Message - ";
    text += message;
    // Nothing separates message and reason, which is why GetExceptionMessage strips the reason by
    // comparing the end of the text.
    text += GetReason(reason);
    ConstructReason(text.GetBuffer(), text.Length());
}

// The reason text is left out; the code alone records the kind, and the message directly follows
// the location.
CZPK_Exception::CZPK_Exception(const CZPK_String& message, const CZPK_String& location) : m_reason(ZPK_STD_EXCEPTION)
{
    CZPK_String text(location);
    text += message;
    ConstructReason(text.GetBuffer(), text.Length());
}

CZPK_Exception::CZPK_Exception(const CZPK_Exception& other) : std::exception(other), m_reason(other.m_reason)
{
    // Each exception owns its text, so a copy needs its own block or both destructors would free
    // the same one.
    ConstructReason(other.m_text, other.m_text ? static_cast<int>(std::strlen(other.m_text)) : 0);
}

CZPK_Exception& CZPK_Exception::operator=(const CZPK_Exception& other)
{
    // Without this test, self-assignment would free the text before copying it.
    if (this != &other) {
        std::free(m_text);
        m_text = nullptr;
        m_reason = other.m_reason;
        ConstructReason(other.m_text, other.m_text ? static_cast<int>(std::strlen(other.m_text)) : 0);
    }
    return *this;
}

CZPK_Exception::~CZPK_Exception()
{
    std::free(m_text);
}

// Overwrites m_text without freeing it, so the caller must have released any earlier block. The
// length excludes the terminator and must not be negative. malloc reports failure as null and does
// not throw; the exception then exists without text.
void CZPK_Exception::ConstructReason(const char* text, int length) noexcept
{
    m_text = static_cast<char*>(std::malloc(static_cast<std::size_t>(length) + 1));
    if (!m_text)
        return;
    if (length > 0)
        std::memcpy(m_text, text, static_cast<std::size_t>(length));
    m_text[length] = '\0';
}

const char* CZPK_Exception::what() const noexcept
{
    // Never null, even when the text could not be allocated. The pointer is valid until the
    // exception is destroyed or assigned to.
    return m_text ? m_text : "";
}

CZPK_String CZPK_Exception::GetText() const
{
    return CZPK_String(what());
}

// ---- throw entries of the templates ----

namespace detail {

namespace {

// An exception is built from strings, and a string that cannot have its memory throws one: a
// throw asked for while another is being built on this thread is that failure, thrown as
// std::bad_alloc, which asks for nothing more (else the two would call each other until the
// stack ran out).
thread_local int t_building = 0;

class CBuilding {
public:
    CBuilding()
    {
        // Throwing before the increment keeps the count right, because the destructor does not run
        // for an object whose constructor failed.
        if (t_building > 0)
            throw std::bad_alloc();
        ++t_building;
    }
    ~CBuilding() { --t_building; }
    CBuilding(const CBuilding&) = delete;
    CBuilding& operator=(const CBuilding&) = delete;
};

} // namespace

void ThrowTyped(EZPKExceptionReason reason, const char* prefix, const char* typeName, const char* suffix,
                const char* file, long line, const char* stamp)
{
    // Must precede the first string, as building that may already fail. It lives until the
    // exception object is complete, and unwinding then lowers the count before a handler runs.
    const CBuilding building;
    CZPK_String function(prefix);
    function += typeName;
    const int n = static_cast<int>(std::strlen(typeName));
    // Keeps two closing brackets apart: the type "A<int>" with the suffix ">::Get" gives "A<int>
    // >::Get". An empty type name is tested first, since there is no last character to look at.
    if (n > 0 && typeName[n - 1] == '>' && suffix[0] == '>')
        function += " ";
    function += suffix;
    throw CZPK_Exception(reason, GetVUZExceptionLocation(function.GetString(), file, line, stamp));
}

void ThrowPlain(EZPKExceptionReason reason, const char* function, const char* file, long line, const char* stamp)
{
    const CBuilding building;
    throw CZPK_Exception(reason, GetVUZExceptionLocation(function, file, line, stamp));
}

void ThrowParam(EZPKExceptionReason reason, const char* function, const char* parameter, const char* message,
                const char* file, long line, const char* stamp)
{
    const CBuilding building;
    // Chooses the constructor that writes the " Message - " marker, so GetExceptionMessage can
    // return the message alone.
    throw CZPK_Exception(reason, CZPK_String(parameter), CZPK_String(message),
                         GetVUZExceptionLocation(function, file, line, stamp));
}

} // namespace detail
} // namespace VUZ
