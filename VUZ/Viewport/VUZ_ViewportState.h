// What the viewport knows besides its orientation and render settings: the interaction and
// display state, and the ten switches of the View menu.
#pragma once

#include <atomic>
#include <cstdint>
#include <type_traits>

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Geometry/VUZ_SubDivIndex.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/Viewport/VUZ_ViewportOrientation.h"

namespace VUZ {

// Numbers, flags and pointers are atomics: the interface thread writes the cursor and flags while
// the render thread reads them, and the render thread writes the size that picking reads.
template <class T>
using StateStore = std::conditional_t<std::is_scalar_v<T>, std::atomic<T>, T>;

// Declares one field with a getter and a setter, and ends in a private section, so a public member
// written after a use needs its own access label. The setter returns the value it stored. Each
// atomic field is atomic by itself: reading cur_pos_x and then cur_pos_y is two separate loads,
// and a write can fall between them.
#define VUZ_STATE_FIELD(Type, name, init)                    \
public:                                                      \
    Type get_##name() const { return m_##name; }             \
    Type set_##name(Type value) { return m_##name = value; } \
                                                             \
private:                                                     \
    StateStore<Type> m_##name{init};

// Since std::atomic cannot be copied, neither can this class; code that needs the state takes a
// reference to it.
class VUZ_API CViewport_State {
    VUZ_STATE_FIELD(CPoint3f, coord, CPoint3f(0.0f, 0.0f, 0.0f))
    VUZ_STATE_FIELD(int32_t, cur_pos_x, 0)
    VUZ_STATE_FIELD(int32_t, cur_pos_y, 0)
    VUZ_STATE_FIELD(int32_t, rot_pos_x, 0)
    VUZ_STATE_FIELD(int32_t, rot_pos_y, 0)
    VUZ_STATE_FIELD(CPoint3f, cen_rot, CPoint3f(0.0f, 0.0f, 0.0f))
    VUZ_STATE_FIELD(bool, f5, false)
    VUZ_STATE_FIELD(bool, f6, false)
    VUZ_STATE_FIELD(bool, f7, false)
    VUZ_STATE_FIELD(bool, f8, false)
    VUZ_STATE_FIELD(bool, f9, false)
    VUZ_STATE_FIELD(bool, selection_window, false)
    VUZ_STATE_FIELD(bool, zoom_window, false)
    VUZ_STATE_FIELD(bool, select, false)
    VUZ_STATE_FIELD(bool, hide_nonselect, false)
    VUZ_STATE_FIELD(bool, modify_entity, false)

public:
    // Any index is accepted: the row keeps its lowest bit, so 2 reads row 0 and 3 reads row 1,
    // while the column is clamped by Column.
    float Get_fade_col(int row, int column) const { return m_fadeCol[row & 1][Column(column)]; }
    float Set_fade_col(int row, int column, float value) { return m_fadeCol[row & 1][Column(column)] = value; }
    CZPK_String get_annotation_text() const { return m_annotation_text; }
    CZPK_String set_annotation_text(CZPK_String text) { return m_annotation_text = text; }

private:
    // Clamps into the three columns: -4 gives 0 and 7 gives 2.
    static int Column(int c) { return c < 0 ? 0 : (c > 2 ? 2 : c); }
    float m_fadeCol[2][3] = {};
    CZPK_String m_annotation_text;

    // The pointer is atomic, the point behind it is not. No destructor is declared here, so
    // whoever sets the pointer keeps ownership of the point.
    VUZ_STATE_FIELD(CPoint3f*, pMouseCrossHair, nullptr)
    VUZ_STATE_FIELD(double, rot_sph_scale, 0.0)
    VUZ_STATE_FIELD(CPoint3f, rot_sph_origin, CPoint3f(0.0f, 0.0f, 0.0f))
    VUZ_STATE_FIELD(double, menu_zoom, 1.0)
    VUZ_STATE_FIELD(double, menu_pan_x, 0.0)
    VUZ_STATE_FIELD(double, menu_pan_y, 0.0)
    VUZ_STATE_FIELD(int32_t, screen_x, 0)
    VUZ_STATE_FIELD(int32_t, screen_y, 0)
    VUZ_STATE_FIELD(bool, switch_zoom, false)
    VUZ_STATE_FIELD(int32_t, record_view_count, 0)
    VUZ_STATE_FIELD(int32_t, last_x, -1)
    VUZ_STATE_FIELD(int32_t, last_y, -1)

public:
    // Hands out the member itself, so callers add and remove points in place.
    CZPK_Points& GetSnapPoints() { return m_SnapPoints; }

private:
    CZPK_Points m_SnapPoints;

    // Cursors and the palette are the platform layer's opaque ids.
    VUZ_STATE_FIELD(uintptr_t, hStd_Cur, 0)
    VUZ_STATE_FIELD(uintptr_t, hPan_Cur, 0)
    VUZ_STATE_FIELD(uintptr_t, hRot_Cur, 0)
    VUZ_STATE_FIELD(uintptr_t, hZoom_Cur, 0)
    VUZ_STATE_FIELD(uintptr_t, hModify_Cur, 0)
    VUZ_STATE_FIELD(uintptr_t, hDel_Cur, 0)
    VUZ_STATE_FIELD(uintptr_t, hPalette, 0)
    VUZ_STATE_FIELD(bool, bTumble, false)
    VUZ_STATE_FIELD(bool, bZoom, false)
    VUZ_STATE_FIELD(bool, bPan, false)
    VUZ_STATE_FIELD(bool, bRotate, false)
    VUZ_STATE_FIELD(bool, bSelect, false)
    VUZ_STATE_FIELD(bool, bAltKeyPressed, false)

public:
    // The stack is likewise returned by reference; pushing or popping a view changes this object
    // directly.
    CZPK_Stack<CViewport_Orientation>& Get_previous_views() { return m_PreviousViews; }

private:
    CZPK_Stack<CViewport_Orientation> m_PreviousViews;

    VUZ_STATE_FIELD(bool, window_mode, false)
    VUZ_STATE_FIELD(void*, pTrack, nullptr)
    VUZ_STATE_FIELD(void*, pLastTrackRect, nullptr)
};

#undef VUZ_STATE_FIELD

class VUZ_API CViewport_Switches {
public:
    // UCS, menu, zoom on import and interactive are constructed on, the other six off, before
    // ResetAll runs.
    CViewport_Switches();
    void ResetAll();

    CSwitch m_UCS;
    CSwitch m_Menu;
    CSwitch m_Origin;
    CSwitch m_ClippingPlanes;
    CSwitch m_Recording;
    CSwitch m_SnapPoints;
    CSwitch m_ZoomOnImport;
    CSwitch m_ZoomFromCentre;
    CSwitch m_Interactive;
    CSwitch m_ErrorScale;
};

} // namespace VUZ
