// The base of every geometric entity: selection, visibility, render settings and materials,
// placement on the current layer, deletion into the recycle layer, placement operations through the
// entity's own transform, and the blocks every entity writes into a VUV model file.
#pragma once

#include "VUZ/Entities/VUZ_Entity.h"
#include "VUZ/Entities/VUZ_VUVIndexBlock.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

#include <atomic>
#include <cstdint>
#include <iosfwd>

namespace VUZ {

class CMatrix4;
class CErrorStats;
class CRealEntity;

VUZ_EXTERN_CLASS_LIST(CRealEntity);

// Drawing style; each entity class accepts its own values.
enum ERenderType : int32_t {
    RENDER_POINTS = 0,
    RENDER_POLYLINES = 1,
    RENDER_WIREFRAME = 2,
    RENDER_SOLID = 3,
    RENDER_SOLID_WIREFRAME = 4,
    RENDER_POLYLINES_AND_FIRST_POINTS = 5,
};

class VUZ_API CRealEntity : public CEntity, public CParallelLinkListElement<CRealEntity> {
public:
    // In every entity list, locked by its creator, on the current layer.
    CRealEntity();
    // In no list and on no layer.
    explicit CRealEntity(void*);
    // A new entity in every list, locked by its creator, on no layer; name, own-name flag, meta
    // data and the settings below are copied.
    CRealEntity(const CRealEntity& other);
    // Name, own-name flag, meta data and settings; lists, layer, lock owner and window stay.
    CRealEntity& operator=(const CRealEntity& other);
    // Leaves its layer first.
    ~CRealEntity() override;

    // Off its layer, default settings again (render type and tree position stay).
    void Reset();

    // ---- the contract of every entity class ----
    virtual void Transform(const CMatrix4& m) = 0;
    virtual CPoint3f GetCenMass() = 0;
    virtual CPoint3f GetMin() = 0;
    virtual CPoint3f GetMax() = 0;
    virtual void Render() = 0;
    virtual void RenderMoving() = 0;
    virtual void ImportVUV(std::istream& in, sVUV_IndexBlock& block, int version) = 0;
    virtual void ExportVUV(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index, int version) = 0;
    virtual void Select();
    virtual void Deselect();
    virtual void InvertSelect();
    // Onto the recycle layer; destroyed when already there (or on no layer without a recycle layer).
    virtual void Delete();
    virtual bool SetRenderType(ERenderType type);
    virtual bool MouseMove(double* x, double* y);
    virtual CErrorStats* GetErrorStats() const;
    // "  Extents:" and the centre of mass through the output channel; the flag is not used here.
    virtual void Properties(bool full) const;
    using CEntity::Properties;

    // ---- selection and visibility ----
    bool IsSelected() const { return m_bSelected; }
    void SetSelected(bool selected)
    {
        if (m_bSelectable)
            m_bSelected = selected;
    }
    bool IsSelectable() const { return m_bSelectable; }
    void SetSelectable(bool selectable) { m_bSelectable = selectable; }
    bool IsHidden() const { return m_bHidden; }
    void SetHidden(bool hidden) { m_bHidden = hidden; }
    void Show() { m_bHidden = false; }
    // Also deselects a selectable entity.
    void Hide();
    bool IsVisable() const;

    // ---- render settings ----
    // Not greater than 0, or not a number: 1.0. Above kMaxRenderSize (infinity too): kMaxRenderSize,
    // so that every size held converts to int and can be written. The settings block's reader
    // takes the same rule.
    static constexpr float kMaxRenderSize = 2147483520.0f; // the largest float below 2^31
    void SetRenderSize(float size);
    // Truncated toward zero.
    int GetRenderSize() const { return static_cast<int>(m_fRenderSize); }
    void SetRenderDetails(bool details) { m_bRenderDetails = details; }
    bool GetRenderDetails() const { return m_bRenderDetails; }
    ERenderType GetRenderType() const { return m_eRenderType; }
    void GetDisplayMatFront(float out[4]) const;
    void GetSelectMatFront(float out[4]) const;
    void GetMatBack(float out[4]) const;
    void GetMatTransparent(float out[4]) const;
    // RGBA as given.
    void SetDisplayMatFront(const float in[4]);
    void SetSelectMatFront(const float in[4]);
    void SetMatBack(const float in[4]);
    // Display front material = (r, g, b, 0.5).
    void SetColour(float r, float g, float b);
    void SetTreePosition(float x, float y, float s);
    int GetTreeX() const { return static_cast<int>(m_fTreeX); }
    int GetTreeY() const { return static_cast<int>(m_fTreeY); }
    int GetTreeS() const { return static_cast<int>(m_fTreeS); }
    // The tree position as stored; the getters above truncate it to whole numbers, which puts
    // every name of the view's list on one spot.
    float GetTreePositionX() const { return m_fTreeX; }
    float GetTreePositionY() const { return m_fTreeY; }
    float GetTreePositionS() const { return m_fTreeS; }

    // ---- placement through the entity's own Transform ----
    void TranslateToOrgin();
    void CentreBoundingBox();
    void RandomRotationAboutAxis(CPoint3f axis);
    void RandomRotationAboutX();
    void RandomRotationAboutY();
    void RandomRotationAboutZ();

    // ---- VUV blocks (name, render settings, meta data) ----
    // Appends one index record per block written, with the stream position before the block.
    void ExportCommunalBlocks(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index);
    // Reads the one block the record names and restores the read position. A block that does not
    // fit the stream gives ZPK_GENERAL with the entity unchanged; an unknown kind a warning.
    void ImportCommunalBlocks(std::istream& in, sVUV_IndexBlock& block);

protected:
    friend class CTransform;
    friend class GUI_General; // Duplicate
    // Out of the list the frames draw from, under the lock they draw under. Each entity class
    // calls it first in its destructor: a frame never draws an entity whose own parts are going,
    // nor calls a virtual of a class already destroyed. Leaving twice does nothing.
    void LeaveDrawnList();
    // A new entity holding a copy of this one; null here.
    virtual CRealEntity* Copy();

private:
    void Init();
    void CopySettings(const CRealEntity& other);
    int32_t ExportEntityName(std::ostream& out);
    int32_t ImportEntityName(std::istream& in, const sVUV_IndexBlock& block);
    int32_t ExportEntityRenderSettings(std::ostream& out);
    int32_t ImportEntityRenderSettings(std::istream& in, const sVUV_IndexBlock& block);
    int32_t ExportMetaData(std::ostream& out);
    int32_t ImportMetaData(std::istream& in, const sVUV_IndexBlock& block);

    // Set on the interface and command threads while the render thread reads them in every frame.
    std::atomic<bool> m_bSelected;
    bool m_bSelectable;
    std::atomic<bool> m_bHidden;
    bool m_bRenderDetails;
    float m_fRenderSize;
    ERenderType m_eRenderType;
    float m_DisplayMatFront[4];
    float m_SelectMatFront[4];
    float m_MatBack[4];
    float m_MatTransparent[4];
    float m_fTreeX, m_fTreeY, m_fTreeS;
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CRealEntity, "class VUZ::CRealEntity")

extern template class VUZ::CZPK_Array_Base<VUZ::sVUV_IndexBlock>;
extern template class VUZ::CZPK_Array<VUZ::sVUV_IndexBlock>;
