// CWaveFrontNodeQueue keeps the nodes of a front ordered by front angle while the front's main loop
// runs, so that the next node to progress (the smallest angle among the nodes neither terminated
// nor marked unprogressable) comes without a walk of the whole front. The front tells it which
// nodes it touched (made, re-angled, re-marked) and which it is about to delete; the queue reads a
// touched node's fields when it is next asked, so the order of touch and change within a step does
// not matter. Where the answer is not unique (two nodes share the smallest angle, or an angle is
// not a number) it says so, and the caller walks the front as before, which breaks the tie by the
// walk's order from the origin. Nodes carry their place in the queue (`queueSlot`); a node the
// queue does not know is none of its business.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/Graphics/WaveFront.h"

#include <cstdint>
#include <vector>

namespace Tavimore::Dezida::Graphics {

class CWaveFrontNodeQueue {
public:
    // Takes every node of the ring through the origin.
    explicit CWaveFrontNodeQueue(CWaveFrontNode* pOrigin);
    // Leaves every node it still knows without a place.
    ~CWaveFrontNodeQueue();
    CWaveFrontNodeQueue(const CWaveFrontNodeQueue&) = delete;
    CWaveFrontNodeQueue& operator=(const CWaveFrontNodeQueue&) = delete;

    void Touch(CWaveFrontNode* pNode);
    void Drop(CWaveFrontNode* pNode);

    enum class EAnswer { eNode, eNone, eWalk };
    // The node with the smallest angle; eNone when no node can be progressed, eWalk when only the
    // walk can decide.
    EAnswer Next(CWaveFrontNode** ppNode);
    bool UnprogressableNodesExist() const { return m_unprogressable > 0; }

private:
    struct SSlot {
        CWaveFrontNode* node = nullptr;
        uint32_t stamp = 0;
        bool dirty = false;
        bool unprogressable = false; // counted in m_unprogressable
        bool notANumber = false;     // counted in m_notANumber
    };
    struct SEntry {
        float angle;
        uint32_t slot;
        uint32_t stamp;
    };
    void Refresh();
    bool Live(const SEntry& e) const { return m_slots[e.slot].node && m_slots[e.slot].stamp == e.stamp; }
    void PopDead();
    void Push(const SEntry& e);
    void Pop();

    std::vector<SSlot> m_slots;
    std::vector<uint32_t> m_free;
    std::vector<uint32_t> m_dirty;
    std::vector<SEntry> m_heap; // smallest angle first; entries of re-keyed or dropped nodes linger
    uint32_t m_live = 0;
    uint32_t m_unprogressable = 0;
    uint32_t m_notANumber = 0;
};

} // namespace Tavimore::Dezida::Graphics
