// Test drivers of the stand-in of the suite's design element model: make the model tell an
// element's, a tooth's or the framework's observers what the real model would on its own call
// path (meta data attached or detached, a selection, a partition-set lock, an undo-stack change).
#pragma once

#include "outside/design_element_model/Framework.h"
#include "outside/design_element_model/Script.h"

#include <functional>

namespace RuraraZuvoda::Framework::testing {

// A meta data of the kind that holds nothing.
IMetaData* NewMeta(eMetaDataType type);
// Attaches a new empty meta data of the kind (replacing one held): the observers hear of it.
void AttachMeta(IElement& element, eMetaDataType type);
// Detaches the kind; false when the element held none.
bool DetachMeta(IElement& element, eMetaDataType type);

// Calls f on every observer of the subject that is of kind O, in attach order.
template <class O>
void Tell(ISubject& subject, const std::function<void(O&)>& f)
{
    subject.Notify([&f](IObserver& o) {
        if (auto* typed = dynamic_cast<O*>(&o))
            f(*typed);
    });
}

} // namespace RuraraZuvoda::Framework::testing
