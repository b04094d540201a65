// The keys of the decimation's cost queue: the raising rule (a present key is raised by 1e-6 until
// it is unique) applied without walking the keys one by one, both while the queue is built (in
// pool order, on a hash table) and while it changes (on runs of the keys the raise passes).
// Shared by the decimation's own sources and its tests only.
#pragma once

#include "VUZ/Entities/TriMesh/VUZ_TriMesh_Internal.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace VUZ::mesh_detail {

using CostPriorityQueue = CTriMesh::CostPriorityQueue;

inline constexpr double kNoCost = 1e300;
inline constexpr double kRaise = 1e-6;

// The vertex's cost record, else null (a final class: the type compared is the record's own).
inline CVertexCost* CostRecord(const CVertex* v)
{
    if (!v || !v->aux || typeid(*v->aux) != typeid(CVertexCost))
        return nullptr;
    return static_cast<CVertexCost*>(v->aux);
}

// The vertex's cost record, made when it has none (a foreign record is replaced).
inline CVertexCost* EnsureCostRecord(CVertex* v, double initial)
{
    if (CVertexCost* r = CostRecord(v))
        return r;
    delete v->aux;
    CVertexCost* r = new CVertexCost(initial);
    v->aux = r;
    return r;
}

// The key after a present one: raised by 1e-6, or to the next double where the raise is lost in
// rounding (beyond about 9e9), so that the search always moves on.
inline double NextKey(double key)
{
    const double raised = key + kRaise;
    return raised > key ? raised : std::nextafter(key, HUGE_VAL);
}

// A cost that cannot be ordered or raised (not a number, infinite) goes last.
inline double UsableKey(double cost) { return std::isfinite(cost) ? cost : kNoCost; }

// The keys taken while the queue is built, as a hash table sized for all of them: the raising rule
// applied in pool order without an ordered search. A raise that passes many taken keys leaves a
// shortcut at each key it passed, to the key after the one it took (every key in between is taken:
// keys are only taken while the queue is built, never given back), so that a long run of equal
// costs is crossed in a few steps.
class CKeyRaiser {
public:
    explicit CKeyRaiser(size_t keys)
    {
        size_t n = 16;
        m_shift = 60;
        while (n < 2 * keys + 16) {
            n *= 2;
            --m_shift;
        }
        m_keys.assign(n, kFree);
        m_mask = n - 1;
    }

    // The first key of the raise from key that is not taken, taken now.
    double Take(double key)
    {
        m_path.clear();
        for (;;) {
            const size_t s = Find(key);
            if (m_keys[s] == kFree) {
                m_keys[s] = Bits(key);
                break;
            }
            if (m_path.size() >= kShortcutAfter) {
                auto shortcut = m_shortcuts.find(Bits(key));
                if (shortcut != m_shortcuts.end()) {
                    m_path.push_back(key);
                    key = shortcut->second;
                    continue;
                }
            }
            m_path.push_back(key);
            key = NextKey(key);
        }
        if (m_path.size() > kShortcutAfter) {
            const double past = NextKey(key);
            for (double passed : m_path)
                m_shortcuts[Bits(passed)] = past;
        }
        return key;
    }

private:
    // Keys are never a NaN (UsableKey): this one marks a free slot.
    static constexpr uint64_t kFree = 0x7ff8dead0000beefull;
    // Raises shorter than this are followed key by key.
    static constexpr size_t kShortcutAfter = 8;

    // Zero of either sign is one key, as it is to the ordered map.
    static uint64_t Bits(double key)
    {
        uint64_t bits = 0;
        if (key != 0.0)
            std::memcpy(&bits, &key, sizeof bits);
        return bits;
    }

    // The slot that holds key, else the free slot where it would go.
    size_t Find(double key) const
    {
        const uint64_t bits = Bits(key);
        size_t s = static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> m_shift);
        while (m_keys[s] != kFree && m_keys[s] != bits)
            s = (s + 1) & m_mask;
        return s;
    }

    std::vector<uint64_t> m_keys; // the bits of the taken keys (zero as +0)
    size_t m_mask = 0;
    int m_shift = 60;
    std::vector<double> m_path;
    std::unordered_map<uint64_t, double> m_shortcuts;
};

// Finds the free key that the raising rule reaches without walking the keys one by one.
//
// Within one binade [2^e, 2^(e+1)) every double is a multiple of the binade's unit u, so adding 1e-6
// to a key there moves it by the same D units each time (D = 1e-6 / u rounded, or one unit where
// the raise is lost in rounding). The raise from a key k therefore runs through the keys of k's
// residue class modulo D, position after position, until it leaves the binade. The index keeps
// runs of two or more occupied positions per class, each wholly held, so the first position after
// a run is found in one lookup; that position is then looked up in the queue, and when it is held
// too (the runs learn of a held key when a search meets it, not when it is inserted) the search
// goes on from there, the key having joined the runs beside it. Binades where the step is not
// constant (a rounding tie), zero and subnormal keys are not indexed: there the search takes
// single steps. Until a search passes many keys the runs are not kept at all and the raise is
// followed along the queue itself.
class CCostKeyIndex {
public:
    void Clear()
    {
        m_runs.clear();
        m_active = false;
    }

    // Inserts the vertex at the first key of the raise from `key` that the queue does not hold;
    // the key used.
    double Insert(CostPriorityQueue& queue, double key, CVertex* vertex)
    {
        if (!m_active) {
            // Costs rarely repeat more than a few times: the raise is followed along the queue's
            // own order (each raised key lies after the keys between it and the last), and the
            // runs are built only once a search passes too many keys.
            auto it = queue.lower_bound(key);
            int passed = 0;
            while (it != queue.end() && it->first == key && passed <= kScanLimit) {
                const double next = NextKey(key);
                for (++it; it != queue.end() && it->first < next; ++it)
                    ++passed;
                key = next;
                ++passed;
            }
            if (it == queue.end() || it->first != key) {
                queue.emplace_hint(it, key, vertex);
                return key;
            }
            m_active = true;
        }
        CostPriorityQueue::iterator place;
        key = FindFree(queue, key, place);
        queue.emplace_hint(place, key, vertex);
        return key;
    }

    // Before the entry of `key` leaves the queue.
    void Remove(double key)
    {
        Place p;
        if (!m_active || m_runs.empty() || !Locate(key, p))
            return;
        auto it = Containing(p);
        if (it == m_runs.end())
            return; // a held key outside every run
        const RunKey run = it->first;
        const int64_t hi = it->second;
        m_runs.erase(it);
        if (run.first < p.pos - 1)
            m_runs.emplace(run, p.pos - 1);
        if (p.pos + 1 < hi)
            m_runs.emplace(RunKey{p.exponent, p.residue, p.pos + 1}, hi);
    }

private:
    static constexpr int64_t kBottom = int64_t(1) << 52; // mantissas of a binade: [2^52, 2^53)
    static constexpr int64_t kTop = int64_t(1) << 53;
    // Keys a search along the queue may pass before the runs are built.
    static constexpr int kScanLimit = 32;
    // Entries looked at beside a new one before its neighbour's key is searched for.
    static constexpr int kNear = 4;

    // A run of occupied positions of one class: its first position here, its last in the value.
    struct RunKey {
        int32_t exponent;
        int64_t residue;
        int64_t first;
        bool operator<(const RunKey& o) const
        {
            if (exponent != o.exponent)
                return exponent < o.exponent;
            if (residue != o.residue)
                return residue < o.residue;
            return first < o.first;
        }
    };
    struct Place {
        int32_t exponent;
        int64_t residue, pos, step;
    };
    using Runs = std::map<RunKey, int64_t>;

    // The first key of the raise from `key` that the queue does not hold; place receives the
    // entry it goes before.
    double FindFree(CostPriorityQueue& queue, double key, CostPriorityQueue::iterator& place)
    {
        for (;;) {
            place = queue.lower_bound(key);
            if (place == queue.end() || place->first != key)
                return key;
            Place p;
            if (!Locate(key, p)) {
                key = NextKey(key); // not indexed: one step
                continue;
            }
            auto it = Containing(p);
            if (it == m_runs.end()) {
                // A held key the runs do not know yet: it joins the runs beside it.
                Add(queue, place);
                it = Containing(p);
            }
            const int64_t last = it == m_runs.end() ? p.pos : it->second;
            if (p.residue + (last + 1) * p.step < kTop) {
                key = KeyAt(p, last + 1); // free unless held but not yet known
                continue;
            }
            // The run fills the binade: the raise leaves it from the run's last key.
            key = NextKey(KeyAt(p, last));
        }
    }

    // Joins the entry's position to the runs beside it, once it is in the queue.
    void Add(const CostPriorityQueue& queue, CostPriorityQueue::const_iterator entry)
    {
        Place p;
        if (!Locate(entry->first, p) || Containing(p) != m_runs.end())
            return;
        int64_t lo = p.pos, hi = p.pos;
        if (Holds(queue, entry, p, p.pos - 1)) {
            auto before = Containing(Place{p.exponent, p.residue, p.pos - 1, p.step});
            lo = before != m_runs.end() ? before->first.first : p.pos - 1;
            if (before != m_runs.end())
                m_runs.erase(before);
        }
        if (Holds(queue, entry, p, p.pos + 1)) {
            auto after = m_runs.find(RunKey{p.exponent, p.residue, p.pos + 1});
            hi = after != m_runs.end() ? after->second : p.pos + 1;
            if (after != m_runs.end())
                m_runs.erase(after);
        }
        if (lo < hi)
            m_runs.emplace(RunKey{p.exponent, p.residue, lo}, hi);
    }

    // Whether the queue holds the key at `pos` of the entry's class: the few entries beside the
    // entry are looked at first, as a neighbour's key is usually among them.
    static bool Holds(const CostPriorityQueue& queue, CostPriorityQueue::const_iterator entry, const Place& p,
                      int64_t pos)
    {
        const int64_t mantissa = p.residue + pos * p.step;
        if (mantissa < kBottom || mantissa >= kTop)
            return false;
        const double key = KeyAt(p, pos);
        auto it = entry;
        if (pos > p.pos) {
            for (int k = 0; k < kNear; ++k) {
                if (++it == queue.end() || it->first > key)
                    return false;
                if (it->first == key)
                    return true;
            }
        } else {
            for (int k = 0; k < kNear; ++k) {
                if (it == queue.begin() || (--it)->first < key)
                    return false;
                if (it->first == key)
                    return true;
            }
        }
        return queue.ContainsNear(entry, key);
    }

    static bool SameClass(const RunKey& k, const Place& p)
    {
        return k.exponent == p.exponent && k.residue == p.residue;
    }

    Runs::iterator Containing(const Place& p)
    {
        auto next = m_runs.upper_bound(RunKey{p.exponent, p.residue, p.pos});
        if (next == m_runs.begin())
            return m_runs.end();
        auto it = std::prev(next);
        return SameClass(it->first, p) && it->second >= p.pos ? it : m_runs.end();
    }

    // The binade's step in units, or 0 when the raise does not move every key of the binade alike.
    int64_t StepOf(int exponent)
    {
        if (exponent == m_lastExponent)
            return m_lastStep;
        auto it = m_steps.find(exponent);
        int64_t step = 0;
        if (it != m_steps.end()) {
            step = it->second;
        } else {
            const double unit = std::ldexp(1.0, exponent - 53);
            const double even = std::ldexp(1.0, exponent - 1); // the binade's smallest key, mantissa 2^52
            const double odd = even + unit;
            const double a = (NextKey(even) - even) / unit, b = (NextKey(odd) - odd) / unit;
            if (a == b && a >= 1.0 && a < 9.0e15 && a == std::floor(a))
                step = static_cast<int64_t>(a);
            m_steps.emplace(exponent, step);
        }
        m_lastExponent = exponent;
        m_lastStep = step;
        return step;
    }

    bool Locate(double key, Place& p)
    {
        if (!(key >= DBL_MIN) || !std::isfinite(key))
            return false;
        // key = mantissa * 2^(exponent - 53), mantissa in [2^52, 2^53), read from its bits (a
        // normal positive double: biased exponent exponent + 1022, mantissa 2^52 + fraction).
        uint64_t bits = 0;
        std::memcpy(&bits, &key, sizeof bits);
        const int exponent = static_cast<int>(bits >> 52) - 1022;
        const int64_t step = StepOf(exponent);
        if (step == 0)
            return false;
        const int64_t mantissa = static_cast<int64_t>((bits & (kBottom - 1)) | kBottom);
        p.exponent = exponent;
        p.step = step;
        p.residue = mantissa % step;
        p.pos = mantissa / step;
        return true;
    }

    static double KeyAt(const Place& p, int64_t pos)
    {
        const int64_t mantissa = p.residue + pos * p.step;
        const int biased = p.exponent + 1022;
        if (mantissa < kBottom || mantissa >= kTop || biased < 1 || biased > 2046)
            return std::ldexp(static_cast<double>(mantissa), p.exponent - 53);
        const uint64_t bits = (static_cast<uint64_t>(biased) << 52) | (static_cast<uint64_t>(mantissa) & (kBottom - 1));
        double key = 0.0;
        std::memcpy(&key, &bits, sizeof key);
        return key;
    }

    Runs m_runs;
    bool m_active = false;
    std::unordered_map<int, int64_t> m_steps;
    int m_lastExponent = INT32_MIN;
    int64_t m_lastStep = 0;
};

} // namespace VUZ::mesh_detail
