// The bodies of LaunchTestMember and TestMemberRow. Include only where test rows are registered or launched.
#pragma once

#include "VUZ/Commands/MenuTable.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/VUZ_StatusBar.h"
#include "VUZ/Window/VUZ_Window.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"

namespace VUZ {

template <class T>
void LaunchTestMember(CCommandHandler handler)
{
    Window.GetStatusBar().SetPane1("Working...");
    T* object = new T();
    (object->*static_cast<void (T::*)()>(handler))();
    delete object;
    Window.GetStatusBar().SetPane1("Ready");
    Viewport.ForceRedraw();
}

template <class T, void (T::*member)()>
sMenuRow TestMemberRow(const char* caption, const char* toolTip)
{
    return MenuItem(caption, &LaunchTestMember<T>, static_cast<CCommandHandler>(member), 0, toolTip);
}

} // namespace VUZ
