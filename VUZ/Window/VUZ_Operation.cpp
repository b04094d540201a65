/*
 * Runs the life of the one current operation and feeds it mouse events. The window's events enter
 * through the imp_ drivers, which turn a pixel into a pick line, call the virtual handler and
 * record the event. Ending goes through Take, which lets one caller win, then EndTaken for the
 * callback and DestroyTaken, which waits for other threads' pins before deleting. Replacement and
 * shutdown skip the callback. The current pointer, pin counts and taken flags share one lock,
 * while each thread keeps its own list of pins. After any call that may end the operation, its
 * members must not be touched.
 */
#include "VUZ/Window/VUZ_Operation.h"

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <locale>
#include <mutex>
#include <sstream>
#include <strings.h>
#include <vector>

#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Renderers/VUZ_DrawingExt.h"
#include "VUZ/System/Globals.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "platform/win/win_event.h"
#include "platform/file/file_write.h"

namespace VUZ {

namespace win = platform::win;

namespace {

// The operation lock; see the header for what it may be held across.
std::recursive_mutex g_operationLock;
// The _any variant is needed because the operation lock is a recursive mutex, which
// std::condition_variable does not accept.
std::condition_variable_any g_unpinned;
// Raised before a completion worker starts and lowered when its thread function returns or throws.
std::atomic<int> g_liveCompletions{0};
// Set by a right press that ends an operation and cleared by its release, which would otherwise
// find no operation to go to.
std::atomic<bool> g_completingPressOpen{false};

// This thread's pins, innermost last; dead once the operation ended on this thread.
struct sPinEntry {
    // Once dead is set this is only an address to compare: the object behind it may be deleted.
    COperation* operation;
    bool dead;
};
thread_local std::vector<sPinEntry> t_pins;

// Marks a leader coordinate as not set. A point counts as set as soon as one coordinate differs,
// so the origin is a valid leader point.
constexpr float kUnset = 1.0e9f;

void PickLine(int x, int y, CPoint3f* point, CPoint3f* direction)
{
    Viewport.GetOrientation().GetNormThroughXY(x, y, point, direction);
}

// One recorded event line; touches no operation, so it may follow the operation's end.
void RecordLine(const char* keyword, int x, int y)
{
    // Nothing is written while a script runs, so events that a script replays are not recorded a
    // second time.
    if (!Viewport.IsRecording() || vuz_app.IsInScript() || vuz_app.IsScriptRunning())
        return;
    CPoint3f point(0.0f);
    PickLine(x, y, &point, nullptr);
    std::ostringstream line;
    // The classic locale keeps numbers readable for a script whatever the global locale is: 1234.5
    // stays "1234.5" and never gains a decimal comma or grouping.
    line.imbue(std::locale::classic());
    line << keyword << point.x << ' ' << point.y << ' ' << point.z << '\n';
    // Appended in one write; a recording that is a link is refused.
    platform::file::AppendText(Info.GetScriptFilename(), line.str());
}

class CCompletionWorker : public COperationWorker {
protected:
    uint32_t ThreadEntryPoint() override
    {
        // A destructor does the counting so that the count also drops when the entry point throws.
        struct CountOut {
            ~CountOut() { --g_liveCompletions; }
        } countOut;
        return COperationWorker::ThreadEntryPoint();
    }
};

} // namespace

COperation* COperation::m_pCurrentOperation = nullptr;

COperationPin::COperationPin() : m_pOperation(COperation::PinCurrent()) {}

COperationPin::~COperationPin()
{
    COperation::Unpin(m_pOperation);
}

COperationPin::COperationPin(COperationPin&& other) noexcept : m_pOperation(other.m_pOperation)
{
    // The emptied source makes its destructor's Unpin return at once, so the pin is given back a
    // single time. The pin is listed per thread, so the new holder must go on the thread that made
    // the first.
    other.m_pOperation = nullptr;
}

COperation::COperation()
    : m_pressX(0), m_pressY(0), m_minDragDist(0), m_lButtonDown(false), m_drawMoveLeader(false),
      m_drawDragLeader(false), m_leaderStart(kUnset), m_leaderEnd(kUnset)
{
    UnlockIfCreator();
    // The one it replaces goes first, so that what it leaves behind is gone before the derived
    // constructors set up their own (scroll bars, prompts).
    DestroyCurrent();
}

// Swaps the pointer under the lock but destroys the replaced operation after letting go of it. The
// lock is recursive and the wait in DestroyTaken releases one level only, so an outer hold would
// keep other threads from unpinning and the wait would not end.
void COperation::Activate()
{
    COperation* replaced = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(g_operationLock);
        if (m_pCurrentOperation == this)
            return;
        replaced = m_pCurrentOperation;
        if (replaced)
            replaced->m_bTaken = true; // a current operation is never taken by another end
        m_pCurrentOperation = this;
    }
    if (replaced)
        replaced->DestroyTaken(false);
}

// The pin count and the taken flag are left at their defaults, because they belong to the object
// and not to its state. Unlike the default constructor, copying does not end the current
// operation.
COperation::COperation(const COperation& other)
    : CEntity(other), m_pressX(other.m_pressX), m_pressY(other.m_pressY), m_minDragDist(other.m_minDragDist),
      m_lButtonDown(other.m_lButtonDown), m_drawMoveLeader(other.m_drawMoveLeader),
      m_drawDragLeader(other.m_drawDragLeader), m_leaderStart(other.m_leaderStart), m_leaderEnd(other.m_leaderEnd)
{
    UnlockIfCreator();
}

COperation& COperation::operator=(const COperation& other)
{
    if (this == &other)
        return *this;
    CEntity::operator=(other);
    m_pressX = other.m_pressX;
    m_pressY = other.m_pressY;
    m_minDragDist = other.m_minDragDist;
    m_lButtonDown = other.m_lButtonDown;
    m_drawMoveLeader = other.m_drawMoveLeader;
    m_drawDragLeader = other.m_drawDragLeader;
    m_leaderStart = other.m_leaderStart;
    m_leaderEnd = other.m_leaderEnd;
    return *this;
}

COperation::~COperation()
{
    std::lock_guard<std::recursive_mutex> lock(g_operationLock);
    // An operation that was replaced is deleted when its successor is already current; the
    // comparison leaves that successor in place.
    if (m_pCurrentOperation == this)
        m_pCurrentOperation = nullptr;
}

COperation* COperation::GetCurrent()
{
    std::lock_guard<std::recursive_mutex> lock(g_operationLock);
    return m_pCurrentOperation;
}

// Reading the pointer and raising the count happen in one locked step. Between two separate steps
// another thread could take the operation out, see no pin and delete it.
COperation* COperation::PinCurrent()
{
    std::lock_guard<std::recursive_mutex> lock(g_operationLock);
    COperation* operation = m_pCurrentOperation;
    if (operation) {
        ++operation->m_iPins;
        t_pins.push_back({operation, false});
    }
    return operation;
}

// Gives back this thread's innermost pin on the operation. A dead entry is just dropped, because
// the count it belonged to went with the object.
void COperation::Unpin(COperation* operation)
{
    if (!operation)
        return;
    for (auto it = t_pins.rbegin(); it != t_pins.rend(); ++it) {
        if (it->operation != operation)
            continue;
        const bool dead = it->dead;
        // A reverse iterator's base() is one element further on. In A, B, C, with it at B,
        // it.base() is C and std::next(it).base() is B, the entry to erase.
        t_pins.erase(std::next(it).base());
        if (!dead) {
            {
                std::lock_guard<std::recursive_mutex> lock(g_operationLock);
                --operation->m_iPins;
            }
            // Threads ending different operations wait on this one condition, so all are woken and
            // each checks its own count again.
            g_unpinned.notify_all();
        }
        return;
    }
}

// The flag decides between ends that race, such as a cancel during a completion: the first caller
// gets true and must go on to DestroyTaken, while later ones get false and must leave the
// operation alone.
bool COperation::Take()
{
    std::lock_guard<std::recursive_mutex> lock(g_operationLock);
    if (m_bTaken)
        return false;
    m_bTaken = true;
    if (m_pCurrentOperation == this)
        m_pCurrentOperation = nullptr;
    return true;
}

void COperation::DestroyTaken(bool entityAccess)
{
    int own = 0;
    for (sPinEntry& entry : t_pins) {
        // Only live entries count, since a new operation can be allocated at the address of one
        // that died while this thread still listed it.
        if (entry.operation == this && !entry.dead) {
            entry.dead = true;
            ++own;
        }
    }
    {
        std::unique_lock<std::recursive_mutex> lock(g_operationLock);
        // The ending thread cannot wait for pins that it will give back only after returning. With
        // two pins of its own and one of the render thread, m_iPins is 3 and own is 2, so the wait
        // ends when the count falls to 2.
        g_unpinned.wait(lock, [&] { return m_iPins <= own; });
    }
    if (entityAccess) {
        // Entered after the wait, not before: a thread that holds a pin may need this section to
        // finish its call, as imp_Render does, and would then never unpin.
        detail::EntityAccessGuard guard;
        delete this;
    } else {
        delete this;
    }
}

void COperation::DestroyCurrent()
{
    COperation* operation = nullptr;
    {
        // Finding the operation and taking it are one locked step here. With GetCurrent followed
        // by Take, it could be deleted in between.
        std::lock_guard<std::recursive_mutex> lock(g_operationLock);
        operation = m_pCurrentOperation;
        if (!operation)
            return;
        operation->m_bTaken = true;
        m_pCurrentOperation = nullptr;
    }
    operation->DestroyTaken(false);
}

int COperation::GetLiveCompletionCount()
{
    return g_liveCompletions.load();
}

bool COperation::ReleaseAfterCompletion(int x, int y)
{
    // The exchange clears the flag while reading it, so one press accounts for one release and a
    // further release returns false.
    if (!g_completingPressOpen.exchange(false))
        return false;
    Output.Beep();
    RecordLine("SimRButtonU ", x, y);
    return true;
}

void COperation::DeleteSelf(bool entityAccess)
{
    // Inside OnComplete or OnCancel the operation is already taken, so this does nothing there and
    // EndTaken still deletes it once.
    if (Take())
        DestroyTaken(entityAccess);
}

bool COperation::IsLeaderSet(const CPoint3f& p)
{
    return p.x != kUnset || p.y != kUnset || p.z != kUnset;
}

// The leader points are drawn by the render thread inside the entity-access section: they are
// written inside it too.
void COperation::DrawMoveLeader(bool on)
{
    detail::EntityAccessGuard guard;
    m_drawMoveLeader = on;
    if (!on)
        m_leaderStart = m_leaderEnd = CPoint3f(kUnset);
}

// Both leaders share one pair of points, so switching either off clears the line for both.
void COperation::DrawDragLeader(bool on)
{
    detail::EntityAccessGuard guard;
    m_drawDragLeader = on;
    if (!on)
        m_leaderStart = m_leaderEnd = CPoint3f(kUnset);
}

void COperation::SetLeaderStart(const CPoint3f& p)
{
    detail::EntityAccessGuard guard;
    m_leaderStart = p;
}

// The button state, leader start and press pixel are stored before the virtual call, because the
// object may be gone after it. The later drag distance is measured from this pixel.
bool COperation::imp_LButtonDown(int x, int y)
{
    m_lButtonDown = true;
    CPoint3f point(0.0f), direction(0.0f, 0.0f, -1.0f);
    PickLine(x, y, &point, &direction);
    SetLeaderStart(point);
    m_pressX = x;
    m_pressY = y;
    // The operation may end itself here: nothing below touches it.
    const bool result = LButtonDown(x, y, point, direction);
    Viewport.RequestRedraw();
    RecordLine("SimLButtonD ", x, y);
    return result;
}

bool COperation::imp_LButtonUp(int x, int y)
{
    // Cleared before the handler runs, which may end the operation.
    m_lButtonDown = false;
    CPoint3f point(0.0f), direction(0.0f, 0.0f, -1.0f);
    PickLine(x, y, &point, &direction);
    const bool result = LButtonUp(x, y, point, direction);
    Viewport.RequestRedraw();
    RecordLine("SimLButtonU ", x, y);
    return result;
}

bool COperation::imp_MouseMove(int x, int y)
{
    if (m_drawMoveLeader) {
        CPoint3f end(kUnset);
        PickLine(x, y, &end, nullptr);
        {
            detail::EntityAccessGuard guard;
            m_leaderEnd = end;
        }
        Viewport.RequestRedraw();
    }
    // A drag repeats the press whenever it goes beyond the minimum distance; 0 switches this off.
    // With a minimum of 5 and a press at (100,100), a move to (103,104) is exactly 5 away and does
    // nothing, while (104,104) is about 5.66 away and presses again. That press stores its own
    // pixel, so the next distance counts from (104,104).
    if (m_lButtonDown && m_minDragDist != 0) {
        const double dx = static_cast<double>(x) - m_pressX;
        const double dy = static_cast<double>(y) - m_pressY;
        if (std::sqrt(dx * dx + dy * dy) > static_cast<double>(m_minDragDist)) {
            // A pin of its own shows whether the repeated press ended the operation.
            {
                std::lock_guard<std::recursive_mutex> lock(g_operationLock);
                ++m_iPins;
                t_pins.push_back({this, false});
            }
            imp_LButtonDown(x, y);
            // The order matters. A dead entry means that this thread destroyed the operation, so
            // m_bTaken can no longer be read. Otherwise the pin keeps the object alive, and the
            // flag shows whether another thread has begun to end it.
            bool ended = t_pins.back().dead;
            if (!ended) {
                std::lock_guard<std::recursive_mutex> lock(g_operationLock);
                ended = m_bTaken;
            }
            Unpin(this);
            if (ended)
                return false;
        }
    }
    CPoint3f point(0.0f), direction(0.0f, 0.0f, -1.0f);
    PickLine(x, y, &point, &direction);
    return MouseMove(x, y, point, direction);
}

bool COperation::imp_RButtonDown(int x, int y)
{
    // The currency ends before the worker starts: later events, cancels and right presses
    // find no operation, and a new one replaces nothing.
    if (Take()) {
        g_completingPressOpen = true;
        auto* worker = new CCompletionWorker;
        worker->SetFunction(this, &COperation::CompleteTaken);
        // Counted before the start, since a quick worker could finish and lower the count first.
        ++g_liveCompletions;
        try {
            worker->BeginThread();
        } catch (...) {
            // The worker never ran, so its count is undone here. The operation is already out of
            // currency and no other end can reach it, so it is completed and destroyed on this
            // thread before the exception goes on.
            --g_liveCompletions;
            delete worker;
            EndTaken(true);
            throw;
        }
    }
    RecordLine("SimRButtonD ", x, y);
    return false;
}

bool COperation::imp_RButtonUp(int x, int y)
{
    g_completingPressOpen = false;
    RecordRButtonUp(x, y);
    return false;
}

void COperation::imp_Render()
{
    CPoint3f start(kUnset), end(kUnset);
    {
        detail::EntityAccessGuard guard; // the frame's own section already
        start = m_leaderStart;
        end = m_leaderEnd;
    }
    // Both ends are needed: with the move leader just switched on and no mouse move yet, the end
    // is still unset and no line is drawn.
    if (IsLeaderSet(start) && IsLeaderSet(end))
        CDrawingExt::CIn3DSpace::DrawSnagLine(start, end);
    Render();
}

void COperation::imp_OnComplete()
{
    if (Take())
        EndTaken(true);
}

void COperation::imp_OnCancel()
{
    if (Take())
        EndTaken(false);
}

// When an exception arrives here, EndTaken has already destroyed the operation, so the handlers
// use only the exception and the global Output.
void COperation::CompleteTaken()
{
    try {
        EndTaken(true);
    } catch (const std::exception& e) {
        Output.Error("%s", e.what());
    } catch (...) {
        Output.Error("An unknown error has occurred in the operation!");
    }
}

// Destroys the operation whether or not its callback throws; after a throw there is no message or
// redraw. What follows the destruction uses only the parameter and globals.
void COperation::EndTaken(bool complete)
{
    try {
        if (complete)
            OnComplete();
        else
            OnCancel();
    } catch (...) {
        DestroyTaken(true);
        throw;
    }
    DestroyTaken(true);
    Output.ShowText(complete ? "Done" : "Operation cancelled");
    Viewport.RequestRedraw();
}

// By default mouse events are passed on to the viewport and keys keep their usual effect, so a
// derived operation overrides just what it handles.
bool COperation::LButtonDown(int, int, CPoint3f, CPoint3f) { return true; }
bool COperation::LButtonUp(int, int, CPoint3f, CPoint3f) { return true; }
bool COperation::MouseMove(int, int, CPoint3f, CPoint3f) { return true; }
bool COperation::KeyUp() { return true; }
bool COperation::KeyDown() { return true; }
bool COperation::KeyLeft() { return true; }
bool COperation::KeyRight() { return true; }
bool COperation::KeyDelete() { return true; }
void COperation::Timer(unsigned int) {}
void COperation::Render() {}
void COperation::OnComplete() {}
void COperation::OnCancel() {}

void COperation::RecordLButtonDown(int x, int y) { RecordLine("SimLButtonD ", x, y); }
void COperation::RecordLButtonUp(int x, int y) { RecordLine("SimLButtonU ", x, y); }
void COperation::RecordRButtonDown(int x, int y) { RecordLine("SimRButtonD ", x, y); }
void COperation::RecordMouseMove(int x, int y) { RecordLine("SimMouseMove ", x, y); }

void COperation::RecordRButtonUp(int x, int y)
{
    Output.Beep();
    RecordLine("SimRButtonU ", x, y);
}

bool COperation::Replay(const char* keyword, const CPoint3f& point)
{
    static const char* const kWords[] = {"SimLButtonD", "SimLButtonU", "SimRButtonD", "SimRButtonU"};
    int kind = -1;
    // The index in kWords becomes the case of the switch below. A null keyword skips the loop and
    // leaves kind at -1, which is refused.
    for (int i = 0; i < 4 && keyword; ++i)
        if (strcasecmp(keyword, kWords[i]) == 0)
            kind = i;
    if (kind < 0 || !Viewport.ViewportExists() || !GetCurrent())
        return false;
    const intptr_t done = win::RunOnWindowThread([&]() -> intptr_t {
        // Pinned inside the window-thread call because pins belong to a thread, and tested again
        // because the operation seen above may have ended meanwhile.
        COperationPin operation;
        if (!operation)
            return 0;
        CViewport_Orientation& view = Viewport.GetOrientation();
        int x = 0, y = 0;
        view.GetXYfromPoint(point, &x, &y);
        // The projection truncates towards zero, a pixel off left of and above the centre:
        // the pixel is the one of its neighbourhood whose pick line passes nearest the point.
        CPoint3f direction(0.0f, 0.0f, -1.0f), best(0.0f);
        double bestDistance = -1.0;
        int bx = x, by = y;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                CPoint3f p(0.0f);
                view.GetNormThroughXY(x + dx, y + dy, &p, &direction);
                const double ex = static_cast<double>(point.x) - p.x, ey = static_cast<double>(point.y) - p.y,
                             ez = static_cast<double>(point.z) - p.z;
                const double along = ex * direction.x + ey * direction.y + ez * direction.z;
                // Squared distance from the point to the pick line: the offset's squared length
                // less the part along the line, which holds for a direction of unit length. Offset
                // (3,4,5) and direction (0,0,-1) give along = -5 and 50 - 25 = 25, a distance of
                // 5.
                const double d = ex * ex + ey * ey + ez * ez - along * along;
                if (bestDistance < 0.0 || d < bestDistance) {
                    bestDistance = d;
                    bx = x + dx;
                    by = y + dy;
                }
            }
        }
        CPoint3f pickPoint(0.0f);
        // Computed again for the chosen pixel, because direction still holds the last candidate's
        // line.
        view.GetNormThroughXY(bx, by, &pickPoint, &direction);
        // Left events call the handlers directly, so they leave the press pixel, button state and
        // leader unchanged and record nothing. Right events use the drivers, where completion
        // starts.
        switch (kind) {
        case 0:
            operation->LButtonDown(bx, by, pickPoint, direction);
            break;
        case 1:
            operation->LButtonUp(bx, by, pickPoint, direction);
            break;
        case 2:
            operation->imp_RButtonDown(bx, by);
            g_completingPressOpen = false; // its release is a line of its own
            break;
        default:
            operation->imp_RButtonUp(bx, by);
            break;
        }
        return 1;
    });
    return done != 0;
}

} // namespace VUZ
