/*
 * Keeps one process-wide list of live claims, each a mesh address, a bit mask of fields and the
 * holder's name. The constructor looks for a conflict and adds its entry under a single hold of
 * the lock, so two threads cannot both get the same field. The destructor takes one matching entry
 * out again; a constructor that throws has added none, and no destructor runs for it.
 */
#include "VUZ/Structures/Triangulation/VUZ_PointExClaim.h"

#include "VUZ/Misc/VUZ_Exception.h"

#include <mutex>
#include <string>
#include <vector>

namespace VUZ {

namespace {

struct sClaim {
    const void* owner;
    uint16_t fields;
    const char* user;
};

// A leaf lock: held only to look through and change the list, never while calling out.
struct sClaims {
    std::mutex lock;
    std::vector<sClaim> live;
};

sClaims& Claims()
{
    static sClaims* claims = new sClaims; // never destroyed: claims may end during static teardown
    return *claims;
}

const char* FieldName(int field)
{
    // In the order of EPointExField, whose values are the indices.
    static const char* const names[] = {"f1", "f2", "i1", "i2", "i3", "p1", "p2", "p3", "i4"};
    return field >= 0 && field < 9 ? names[field] : "?";
}

} // namespace

CPointExClaim::CPointExClaim(const CTriangulation_Base& mesh, std::initializer_list<EPointExField> fields,
                             const char* user)
    : m_owner(&mesh), m_fields(0)
{
    // One bit per field: PTX_F2 and PTX_I3 give 1 << 1 | 1 << 4, which is 0x12.
    for (const EPointExField f : fields)
        m_fields = static_cast<uint16_t>(m_fields | (1u << f));
    sClaims& claims = Claims();
    std::string message;
    int field = 0;
    {
        std::lock_guard<std::mutex> hold(claims.lock);
        for (const sClaim& c : claims.live) {
            const unsigned shared = c.fields & m_fields;
            if (c.owner != m_owner || shared == 0)
                continue;
            // Finds the lowest shared bit, which exists because shared is not 0: masks 0x12 and
            // 0x18 share 0x10, so field 4, i3, is reported.
            while (!(shared & (1u << field)))
                ++field;
            message = std::string("Extra point data held by ") + c.user + ", wanted by " + user;
            break;
        }
        if (message.empty())
            claims.live.push_back({m_owner, m_fields, user});
    }
    if (!message.empty())
        detail::ThrowParam(ZPK_INVALID_OPERATION, "VUZ::CPointExClaim::CPointExClaim", FieldName(field),
                           message.c_str(), VUZ_SOURCE_FILE, __LINE__, VUZ_SOURCE_STAMP);
}

CPointExClaim::~CPointExClaim()
{
    sClaims& claims = Claims();
    std::lock_guard<std::mutex> hold(claims.lock);
    for (auto it = claims.live.end(); it != claims.live.begin();) {
        --it;
        if (it->owner == m_owner && it->fields == m_fields) {
            // The erase invalidates the iterator, so the loop must not go on.
            claims.live.erase(it);
            return;
        }
    }
}

bool CPointExClaim::IsClaimed(const CTriangulation_Base& mesh, EPointExField field)
{
    sClaims& claims = Claims();
    std::lock_guard<std::mutex> hold(claims.lock);
    for (const sClaim& c : claims.live)
        if (c.owner == &mesh && (c.fields & (1u << field)))
            return true;
    return false;
}

} // namespace VUZ
