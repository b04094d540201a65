// The working point list of the section in-fill operations: a doubly linked list of points whose
// elements come from blocks of a pooled store, so that points can be removed from and inserted
// into the middle of a section cheaply while element pointers stay valid for the list's life.
// Each element also links to elements of the neighbouring sections' lists (port: previous
// section, star: next section), each with an anchor flag.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class CPointList;

class VUZ_API CPointList_Element {
public:
    CPoint3f& Point() { return m_point; }
    const CPoint3f& Point() const { return m_point; }
    CPointList_Element* GetPrev() { return m_pPrev; }
    const CPointList_Element* GetPrev() const { return m_pPrev; }
    CPointList_Element* GetNext() { return m_pNext; }
    const CPointList_Element* GetNext() const { return m_pNext; }
    CPointList_Element* GetPort() { return m_pPort; }
    const CPointList_Element* GetPort() const { return m_pPort; }
    CPointList_Element* GetStar() { return m_pStar; }
    const CPointList_Element* GetStar() const { return m_pStar; }
    void SetPort(CPointList_Element* e) { m_pPort = e; }
    void SetStar(CPointList_Element* e) { m_pStar = e; }
    void SetAnchorPort(bool b) { m_anchor_port = b; }
    void SetAnchorStar(bool b) { m_anchor_star = b; }
    bool GetAnchorPort() const { return m_anchor_port; }
    bool GetAnchorStar() const { return m_anchor_star; }

private:
    friend class CPointList;
    friend class CPointList_Vector;

    CPoint3f m_point;
    bool m_anchor_port = false;
    bool m_anchor_star = false;
    CPointList_Element* m_pPrev = nullptr;
    // On the free chain it links the free elements.
    CPointList_Element* m_pNext = nullptr;
    CPointList_Element* m_pPort = nullptr;
    CPointList_Element* m_pStar = nullptr;
};

// One block of elements, chained in array order through m_pNext. Only the list makes and frees them.
class VUZ_API CPointList_Vector {
private:
    friend class CPointList;

    explicit CPointList_Vector(int n);
    ~CPointList_Vector();
    CPointList_Vector(const CPointList_Vector&) = delete;
    CPointList_Vector& operator=(const CPointList_Vector&) = delete;

    int m_num_elements;
    CPointList_Element* m_pElements;
};

class VUZ_API CPointList {
public:
    CPointList();
    // Frees every block, then the block table.
    ~CPointList();
    CPointList(const CPointList&) = delete;
    CPointList& operator=(const CPointList&) = delete;

    // Elements of each block added from now on (below 1 acts as 1).
    void SetMemStep(int n) { m_mem_step = n < 1 ? 1 : n; }
    int Count() const { return m_num_points; }
    CPointList_Element* First() { return m_pFirst; }
    const CPointList_Element* First() const { return m_pFirst; }
    CPointList_Element* Last() { return m_pLast; }
    const CPointList_Element* Last() const { return m_pLast; }

    CPointList_Element* PushFront(const CPoint3f& p);
    CPointList_Element* PushBack(const CPoint3f& p);
    // Null e: null, nothing changed.
    CPointList_Element* InsertAfter(const CPoint3f& p, CPointList_Element* e);
    CPointList_Element* InsertBefore(const CPoint3f& p, CPointList_Element* e);
    // Returns e's successor (null for the last and for a null e). The element goes to the free
    // chain with its point, flags, port and star.
    CPointList_Element* Delete(CPointList_Element* e);
    // The whole chain onto the free chain; the blocks stay.
    void Clear();

    // The circular walk: first to last, then again from the first. Null on an empty list.
    void ResetSpin() { m_pSpin = nullptr; }
    CPointList_Element* Spin();

    // Drops points closer than the distance to the last kept one; the ends stay (3 points or more).
    void CheckMaxDist(float distance);
    // Fills every gap longer than the distance with evenly spaced points (fewer than 2 points: nothing).
    void CheckMinDist(float distance);
    // Deletes n elements at random positions (fewer when the list runs empty).
    void DeleteRandom(int n);
    // "debug.txt" in the current directory: the count, the ends and per element the addresses of
    // its predecessor, itself and its successor. Nothing when the file cannot be opened.
    void DebugList();

    // Blocks allocated so far.
    int GetNumBlocks() const { return m_num_vectors; }

private:
    friend class CPointGrid;

    CPointList_Element* GetFreeElement();
    // A new element with the point between prev and next (null: at that end).
    CPointList_Element* Link(const CPoint3f& p, CPointList_Element* prev, CPointList_Element* next);

    int m_mem_step;
    int m_num_vectors;
    int m_num_points;
    int m_max_vectors;
    int m_vector_step;
    CPointList_Vector** m_pVectors;
    CPointList_Element* m_pFirst;
    CPointList_Element* m_pLast;
    CPointList_Element* m_pFree;
    CPointList_Element* m_pSpin;
    CPointList* m_pPrevList;
    CPointList* m_pNextList;
};

// One list per section, chained in order; the grid owns its lists.
class VUZ_API CPointGrid {
public:
    CPointGrid();
    ~CPointGrid();
    CPointGrid(const CPointGrid&) = delete;
    CPointGrid& operator=(const CPointGrid&) = delete;

    int Count() const;
    // A new empty list at the end.
    CPointList* NewList();
    void Delete(CPointList* list);
    void ResetSpin();
    // The lists in turn, as the list's walk; null on an empty grid.
    CPointList* Spin();
    // From two nulls: (list 0, list 1), then (list 1, list 2) ...; past the last pair the second is null.
    void GetNextPair(CPointList** first, CPointList** second);

private:
    int m_num_lists;
    CPointList* m_pFirst;
    CPointList* m_pLast;
    CPointList* m_pSpin;
};

// A grid node with four neighbour links that can be rotated and mirrored.
class VUZ_API CPointGrid_Element {
public:
    CPointGrid_Element();
    ~CPointGrid_Element() {}

    int GetNumNeighbours() const;
    void RotateCW(int n);
    void RotateCCW(int n);
    void MirrorTB();
    void MirrorLR();

    int m_first_value;
    int m_second_value;
    CPoint3f m_point;
    CPointGrid_Element* m_pTop;
    CPointGrid_Element* m_pBottom;
    CPointGrid_Element* m_pLeft;
    CPointGrid_Element* m_pRight;
};

} // namespace VUZ
