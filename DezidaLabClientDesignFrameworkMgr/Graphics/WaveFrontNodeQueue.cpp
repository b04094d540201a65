#include "DezidaLabClientDesignFrameworkMgr/Graphics/WaveFrontNodeQueue.h"

#include <algorithm>
#include <cmath>

namespace Tavimore::Dezida::Graphics {

namespace {
constexpr uint32_t kNoSlot = UINT32_MAX;
// A min-heap by angle.
bool Later(float a, float b) { return a > b; }
} // namespace

CWaveFrontNodeQueue::CWaveFrontNodeQueue(CWaveFrontNode* pOrigin)
{
    CWaveFrontNode* node = pOrigin;
    while (node) {
        Touch(node);
        node = node->next;
        if (node == pOrigin)
            break;
    }
}

CWaveFrontNodeQueue::~CWaveFrontNodeQueue()
{
    for (SSlot& s : m_slots)
        if (s.node)
            s.node->queueSlot = kNoSlot;
}

void CWaveFrontNodeQueue::Touch(CWaveFrontNode* pNode)
{
    uint32_t slot = pNode->queueSlot;
    if (slot == kNoSlot) {
        if (m_free.empty()) {
            slot = uint32_t(m_slots.size());
            m_slots.emplace_back();
        } else {
            slot = m_free.back();
            m_free.pop_back();
        }
        m_slots[slot].node = pNode;
        pNode->queueSlot = slot;
        ++m_live;
    }
    SSlot& s = m_slots[slot];
    if (!s.dirty) {
        s.dirty = true;
        m_dirty.push_back(slot);
    }
}

void CWaveFrontNodeQueue::Drop(CWaveFrontNode* pNode)
{
    const uint32_t slot = pNode->queueSlot;
    if (slot == kNoSlot)
        return;
    SSlot& s = m_slots[slot];
    m_unprogressable -= s.unprogressable;
    m_notANumber -= s.notANumber;
    s.unprogressable = s.notANumber = false;
    s.node = nullptr;
    ++s.stamp; // its entries are dead
    pNode->queueSlot = kNoSlot;
    m_free.push_back(slot);
    --m_live;
}

void CWaveFrontNodeQueue::Push(const SEntry& e)
{
    m_heap.push_back(e);
    std::push_heap(m_heap.begin(), m_heap.end(),
                   [](const SEntry& a, const SEntry& b) { return Later(a.angle, b.angle); });
}

void CWaveFrontNodeQueue::Pop()
{
    std::pop_heap(m_heap.begin(), m_heap.end(),
                  [](const SEntry& a, const SEntry& b) { return Later(a.angle, b.angle); });
    m_heap.pop_back();
}

void CWaveFrontNodeQueue::PopDead()
{
    while (!m_heap.empty() && !Live(m_heap.front()))
        Pop();
}

void CWaveFrontNodeQueue::Refresh()
{
    for (uint32_t slot : m_dirty) {
        SSlot& s = m_slots[slot];
        if (!s.dirty)
            continue;
        s.dirty = false;
        if (!s.node)
            continue;
        const CWaveFrontNode& n = *s.node;
        const bool candidate = !n.termination && n.progressable;
        const bool unprogressable = !n.termination && !n.progressable;
        const bool notANumber = candidate && std::isnan(n.angle);
        m_unprogressable += uint32_t(unprogressable) - uint32_t(s.unprogressable);
        m_notANumber += uint32_t(notANumber) - uint32_t(s.notANumber);
        s.unprogressable = unprogressable;
        s.notANumber = notANumber;
        ++s.stamp;
        if (candidate && !notANumber)
            Push({n.angle, slot, s.stamp});
    }
    m_dirty.clear();
    // Lingering entries are dropped now and then, so the heap stays near the front's size.
    if (m_heap.size() > 4 * std::size_t(m_live) + 1024) {
        std::vector<SEntry> kept;
        kept.reserve(m_live);
        for (const SEntry& e : m_heap)
            if (Live(e))
                kept.push_back(e);
        m_heap.swap(kept);
        std::make_heap(m_heap.begin(), m_heap.end(),
                       [](const SEntry& a, const SEntry& b) { return Later(a.angle, b.angle); });
    }
}

CWaveFrontNodeQueue::EAnswer CWaveFrontNodeQueue::Next(CWaveFrontNode** ppNode)
{
    Refresh();
    *ppNode = nullptr;
    if (m_notANumber > 0)
        return EAnswer::eWalk;
    PopDead();
    if (m_heap.empty())
        return EAnswer::eNone;
    const SEntry best = m_heap.front();
    Pop();
    PopDead();
    const bool tie = !m_heap.empty() && m_heap.front().angle == best.angle;
    Push(best);
    if (tie)
        return EAnswer::eWalk;
    *ppNode = m_slots[best.slot].node;
    return EAnswer::eNode;
}

} // namespace Tavimore::Dezida::Graphics
