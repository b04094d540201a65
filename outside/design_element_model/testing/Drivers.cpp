#include "outside/design_element_model/testing/Drivers.h"

namespace RuraraZuvoda::Framework::testing {

namespace {

class EmptyMeta final : public IMetaData {
public:
    explicit EmptyMeta(eMetaDataType type) : IMetaData(type) {}
    void Dispose() override { delete this; }
};

} // namespace

IMetaData* NewMeta(eMetaDataType type) { return new EmptyMeta(type); }

void AttachMeta(IElement& element, eMetaDataType type) { element.AttachMetaData(NewMeta(type)); }

bool DetachMeta(IElement& element, eMetaDataType type) { return element.ClearMetaData(type); }

} // namespace RuraraZuvoda::Framework::testing
