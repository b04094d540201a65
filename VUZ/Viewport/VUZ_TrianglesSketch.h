// Interactive operations of the Triangles menu that pick triangles of one triangulation by the
// centres near the pick line: hiding them by sketching (removed on completion) and extracting the
// boundary loop nearest a clicked region. The triangles' work flag is their visibility.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/Window/VUZ_Operation.h"

namespace VUZ {

class CTriangulation;

// What both tools share: one selected triangulation, a trail of picks while dragging, and the
// flag that a completion sets before the destructor runs.
class VUZ_API CTrianglesPickOperation : public COperation {
public:
    CTrianglesPickOperation();
    void OnComplete() override { m_bCompleted = true; }
    CTriangulation* GetTriangulation() const { return m_pTriangulation; }

protected:
    // Takes the one selected triangulation and shows the prompt; false (and the tool ended)
    // after the refusal message.
    bool StartOnOne(const char* prompt);

    bool m_bCompleted = false;
    CTriangulation* m_pTriangulation = nullptr;
};

class VUZ_API CTrianglesDeleteBySketching : public CTrianglesPickOperation {
public:
    // Completed: the triangulation is replaced by one of the triangles still shown (none left:
    // no triangulation at all). Otherwise every triangle is shown again.
    ~CTrianglesDeleteBySketching() override;
    void Start();
    bool LButtonDown(int x, int y, CPoint3f point, CPoint3f direction) override;
};

class VUZ_API CTrianglesExtractLoopBySelection : public CTrianglesPickOperation {
public:
    ~CTrianglesExtractLoopBySelection() override;
    void Start();
    // A new point set of the boundary loop that a breadth-first walk from a picked triangle
    // reaches first; true (on to the viewport) only when one was made.
    bool LButtonDown(int x, int y, CPoint3f point, CPoint3f direction) override;
};

} // namespace VUZ
