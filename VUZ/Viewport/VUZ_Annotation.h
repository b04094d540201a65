// Annotations: a leader polyline through clicked points with a line of text at its last point,
// drawn over the model; and the interactive operation that places one.
#pragma once

#include <mutex>

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/VUZ_RealEntity.h"
#include "VUZ/Geometry/VUZ_SubDivIndex.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Window/VUZ_Operation.h"

namespace VUZ {

// A real entity that is neither copied nor written to or read from model files. Its leader points
// belong to it alone: they are in no entity list and on no layer, so whatever walks the lists or
// empties a layer meets only the annotation.
class VUZ_API CAnnotation : public CRealEntity {
public:
    // Takes one default point-set name, as a listed leader would.
    CAnnotation();
    ~CAnnotation() override;
    CAnnotation(const CAnnotation&) = delete;
    CAnnotation& operator=(const CAnnotation&) = delete;

    void Transform(const CMatrix4& m) override;
    CPoint3f GetCenMass() override;
    CPoint3f GetMin() override;
    CPoint3f GetMax() override;
    // Over the model (depth test off); red while selected.
    void Render() override;
    void RenderMoving() override;
    void ImportVUV(std::istream& in, sVUV_IndexBlock& block, int version) override;
    void ExportVUV(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index, int version) override;
    CErrorStats* GetErrorStats() const override;

    CPointSet& GetLeader() { return m_Leader; }
    const CPointSet& GetLeader() const { return m_Leader; }
    const CZPK_String& GetText() const { return m_Text; }
    void SetText(const CZPK_String& text) { m_Text = text; }

protected:
    CRealEntity* Copy() override;

private:
    CPointSet m_Leader;
    CZPK_String m_Text;
};

// Left presses add leader points (a drag adds one every 12 pixels); a right click asks for the
// text and makes the annotation.
class VUZ_API CViewCreateAnnotation : public COperation {
public:
    CViewCreateAnnotation();
    ~CViewCreateAnnotation() override;
    void Start();
    bool LButtonDown(int x, int y, CPoint3f point, CPoint3f direction) override;
    bool LButtonUp(int x, int y, CPoint3f point, CPoint3f direction) override;
    void Render() override;
    void OnComplete() override;

    int GetLeaderCount() const;

private:
    CZPK_Points m_Leader;
    // Presses append on the window thread while frames read on the render thread.
    mutable std::mutex m_leaderLock;
};

} // namespace VUZ
