/*
 * Holds the out-of-line members of the process interfaces; a base process starts without a
 * control, and the coping rejection event is raised inside a call frame.
 */
#include "RuraraZuvoda.Mixed/Processes.h"

#include "RuraraZuvoda.Mixed/CallFrame.h"

namespace RuraraZuvoda::Mixed {

IDisposable::~IDisposable() = default;

IBaseProcess::IBaseProcess() : m_container(nullptr) {}

IBaseProcess::~IBaseProcess() = default;

void IMarginProcess::FireOnRejectCoping(int nToothNum)
{
    Framed(Label("Event::FireOnRejectCoping", nToothNum), [&] { m_CaptureRejectCoping(nToothNum); });
}

IBaseMixed::~IBaseMixed() = default;

} // namespace RuraraZuvoda::Mixed
