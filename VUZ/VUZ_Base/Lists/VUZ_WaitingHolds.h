// What a command holds while it waits for its user. A snapshot that locks entities notes itself
// with the thread that took it; while that thread waits for a prompt's answer, a message box or a
// dialog (CWaitingForUser), it changes none of them, so the frames may draw them although they stay
// locked. The wait ends inside the entity-access lock, which a frame holds from its snapshot to its
// end: once the waiting thread goes on, no frame still reads what it holds.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

namespace detail {
// The three below expect the entity-access lock held.
VUZ_API void NoteHolder(const void* snapshot);
VUZ_API void ForgetHolder(const void* snapshot);
// The owner is a noted snapshot whose thread waits for its user.
VUZ_API bool HolderWaits(const void* owner);
} // namespace detail

// The calling thread waits for its user for the object's life; waits nest.
class VUZ_API CWaitingForUser {
public:
    CWaitingForUser();
    ~CWaitingForUser();
    CWaitingForUser(const CWaitingForUser&) = delete;
    CWaitingForUser& operator=(const CWaitingForUser&) = delete;
};

} // namespace VUZ
