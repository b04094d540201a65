// What the processes of the design views share, in three steps, each a base the processes build
// on and each labelling its call frames "Class::Method(arguments)" with the process's own class
// name:
// - CViewProcess, every view: the view controller borrowed from the manager (never freed; empty
//   before Init and after Clear, when the operations that need it fail with the element model's
//   null-pointer error), disposal, creating the view in the front end's control, whether the
//   view is active, resizing;
// - CEditingViewProcess, a view with an undo history, a clipping plane and a measurement grid,
//   all kept by the controller;
// - CDesignViewProcess, the unit, bridge and ZUDE design views, over a CDesignView: material and
//   view manipulation, measuring, the influence of shape edits, deselection and the final
//   framework's save.
// Each operation here is a plain forward to the controller; a process that does more overrides it.
#pragma once

#include "RuraraZuvoda.Mixed/CallFrame.h"
#include "RuraraZuvoda.Mixed/Label.h"
#include "RuraraZuvoda.Mixed/Processes.h"
#include "outside/design_adaptor/Managers.h"

#include <memory>
#include <string>

namespace RuraraZuvoda::Mixed {

// When InitializeView checks the controller: after keeping the control (the margin and ZUDE
// views), or before, so that a missing controller keeps no control (the element and unit views).
enum class ViewCheck { AfterKeeping, BeforeKeeping };

template <class Interface, class Controller, ViewCheck Check = ViewCheck::AfterKeeping>
class RZMX_API CViewProcess : public Interface {
public:
    using IDisposable::Dispose;

    // Keeps the control and creates the view in the rectangle 0, 0, the control's width and its
    // bottom edge; the controller's answer is ignored.
    void InitializeView(std::shared_ptr<ViewHost> controlParent) override
    {
        Framed(Named("InitializeView", controlParent ? "ViewHost" : ""), [&] {
            Framework::CXception::NullPtrCheckException(controlParent.get());
            if constexpr (Check == ViewCheck::BeforeKeeping)
                Design();
            this->m_container = controlParent;
            Adaptor::ViewRect rect;
            rect.right = controlParent->Width;
            rect.bottom = controlParent->Bottom();
            (void)Design().CreateView(controlParent->Handle, rect);
        });
    }
    // False without a controller.
    bool IsActiveProcess() override
    {
        return Framed(Named("IsActiveProcess"), [&] { return m_pDesign && m_pDesign->IsActiveView(); });
    }
    void Resize(int width, int height) override
    {
        Framed(Named("Resize", width, height), [&] { Design().ResizeView(width, height); });
    }

protected:
    explicit CViewProcess(const char* className) : m_class(className) {}

    template <class... A>
    std::string Named(const char* name, const A&... args) const
    {
        return Label(std::string(m_class) + "::" + name, args...);
    }
    // The frame labelled with the name and the arguments around the controller's operation.
    template <class Op, class... A>
    auto Forward(const char* name, Op op, const A&... args)
    {
        return Framed(Named(name, args...), [&] { return (Design().*op)(args...); });
    }
    Controller& Design() const
    {
        Framework::CXception::NullPtrCheckException(m_pDesign);
        return *m_pDesign;
    }
    // Lets the controller go; disposal does.
    void Clear() override { m_pDesign = nullptr; }
    void Dispose(bool disposing) override
    {
        if (disposing)
            Clear();
        Interface::Dispose(disposing);
    }

    const char* m_class;
    Controller* m_pDesign = nullptr;
};

// The margin view's controller names the clearing of its stacks in the singular.
inline bool ClearStacks(Adaptor::CPrepMargin& view) { return view.ClearUndoRedoStack(); }
inline bool ClearStacks(Adaptor::CDesignView& view) { return view.ClearUndoRedoStacks(); }

template <class Interface, class Controller, ViewCheck Check = ViewCheck::AfterKeeping>
class RZMX_API CEditingViewProcess : public CViewProcess<Interface, Controller, Check> {
    using Base = CViewProcess<Interface, Controller, Check>;

public:
    void Invalidate() override { Base::Forward("Invalidate", &Controller::InvalidateView); }
    bool EnableClippingPlane() override
    {
        return Base::Forward("EnableClippingPlane", &Controller::EnableClippingPlane);
    }
    // The grid's value goes on unchanged.
    bool SetMeasurementGrid(eGridState eState) override
    {
        return Framed(this->Named("SetMeasurementGrid", eState),
                      [&] { return this->Design().SetMeasurementGrid(static_cast<int32_t>(eState)); });
    }
    bool CanPerformUndo() override { return Base::Forward("CanPerformUndo", &Controller::CanPerformUndo); }
    bool CanPerformRedo() override { return Base::Forward("CanPerformRedo", &Controller::CanPerformRedo); }
    bool PerformUndo() override { return Base::Forward("PerformUndo", &Controller::PerformUndo); }
    bool PerformRedo() override { return Base::Forward("PerformRedo", &Controller::PerformRedo); }
    bool ClearUndoRedoStacks() override
    {
        return Framed(this->Named("ClearUndoRedoStacks"), [&] { return ClearStacks(this->Design()); });
    }

protected:
    using Base::Base;
};

template <class Interface, class Controller, ViewCheck Check = ViewCheck::AfterKeeping>
class RZMX_API CDesignViewProcess : public CEditingViewProcess<Interface, Controller, Check> {
    using Base = CEditingViewProcess<Interface, Controller, Check>;

public:
    bool EnableMaterialModification() override
    {
        return Base::Forward("EnableMaterialModification", &Controller::EnableMaterialModification);
    }
    bool EnableViewManipulation() override
    {
        return Base::Forward("EnableViewManipulation", &Controller::EnableViewManipulation);
    }
    bool EnablePoint2PointMeasure() override
    {
        return Base::Forward("EnablePoint2PointMeasure", &Controller::EnablePoint2PointMeasure);
    }
    void SetInfluenceArea(float fVal) override
    {
        Base::Forward("SetInfluenceArea", &Controller::SetInfluenceArea, fVal);
    }
    void SetInfluenceMagnitude(float fMagnitude) override
    {
        Base::Forward("SetInfluenceMagnitude", &Controller::SetInfluenceMagnitude, fMagnitude);
    }
    // No element is selected (-1); the controller's answer is ignored.
    void DeselectEntity() override
    {
        Framed(this->Named("DeselectEntity"), [&] { (void)this->Design().SetSelectedEntity(-1); });
    }
    bool SaveFinalFramework() override { return Base::Forward("SaveFinalFramework", &Controller::SaveFinalFramework); }

protected:
    using Base::Base;
};

} // namespace RuraraZuvoda::Mixed
