// Bodies of the launchers of Launchers.h. Include only where rows are registered.
#pragma once

#include <memory>
#include <type_traits>

#include "VUZ/Commands/Launchers.h"
#include "VUZ/Entities/VUZ_RealEntity.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/VUZ_Operation.h"
#include "VUZ/Window/VUZ_StatusBar.h"
#include "VUZ/Window/VUZ_Window.h"

namespace VUZ {

namespace detail {

inline void LauncherWorking() { Window.GetStatusBar().SetPane1("Working..."); }

// "Ready" again as the launcher's work ends, also when the handler throws; the status bar
// must not go on saying "Working..." after a failed command.
struct CReadyAtEnd {
    CReadyAtEnd() = default;
    CReadyAtEnd(const CReadyAtEnd&) = delete;
    CReadyAtEnd& operator=(const CReadyAtEnd&) = delete;
    ~CReadyAtEnd() { Window.GetStatusBar().SetPane1("Ready"); }
};

// The snapshot kinds of the per-entity launchers: which snapshot, which of its entities the
// handler runs on, and whether an empty one is reported.
enum class ELaunchOn { Selected, All, Visible, NonSelected };

template <class T, ELaunchOn kind>
void LaunchOnSnapshot(CCommandHandler handler)
{
    const auto member = HandlerOf<T>(handler);
    {
        // Released as an exception passes, so that no entity stays locked.
        std::conditional_t<kind == ELaunchOn::Selected, CEntityListSelected<T>, CEntityList<T>> snapshot;
        LauncherWorking();
        const CReadyAtEnd ready;
        const int n = snapshot.Size();
        if (n == 0 && (kind == ELaunchOn::Selected || kind == ELaunchOn::All))
            Output.Warning("No entities selected");
        for (int i = 0; i < n; ++i) {
            T* entity = snapshot[i];
            if constexpr (kind == ELaunchOn::Visible) {
                if (entity->IsHidden())
                    continue;
            } else if constexpr (kind == ELaunchOn::NonSelected) {
                if (entity->IsSelected())
                    continue;
            }
            (entity->*member)();
        }
    }
    Viewport.ForceRedraw();
}

} // namespace detail

template <class T>
void LaunchCommand(CCommandHandler handler)
{
    detail::LauncherWorking();
    {
        const detail::CReadyAtEnd ready;
        // Deleted before an exception leaves the launcher, else it would stay in the global lists.
        std::unique_ptr<T> object(new T());
        (object.get()->*HandlerOf<T>(handler))();
    }
    Viewport.ForceRedraw();
}

template <class T>
void LaunchAndKeep(CCommandHandler handler)
{
    detail::LauncherWorking();
    {
        const detail::CReadyAtEnd ready;
        T* object = new T();
        if constexpr (std::is_base_of_v<COperation, T>)
            object->Activate(); // current only once whole: the render thread may draw it at once
        (object->*HandlerOf<T>(handler))();
    }
    Viewport.ForceRedraw();
}

template <class T>
void LaunchOnSelected(CCommandHandler handler)
{
    detail::LaunchOnSnapshot<T, detail::ELaunchOn::Selected>(handler);
}

template <class T>
void LaunchOnAll(CCommandHandler handler)
{
    detail::LaunchOnSnapshot<T, detail::ELaunchOn::All>(handler);
}

template <class T>
void LaunchOnVisible(CCommandHandler handler)
{
    detail::LaunchOnSnapshot<T, detail::ELaunchOn::Visible>(handler);
}

template <class T>
void LaunchOnNonSelected(CCommandHandler handler)
{
    detail::LaunchOnSnapshot<T, detail::ELaunchOn::NonSelected>(handler);
}

} // namespace VUZ
