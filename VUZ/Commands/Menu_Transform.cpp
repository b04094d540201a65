// The Transform menu.
#include "VUZ/Commands/GUI_Handlers/GUI_Transform.h"
#include "VUZ/Commands/Launchers.inl"
#include "VUZ/Commands/MenuTable.h"

namespace VUZ {

namespace {

template <void (GUI_Transform::*member)()>
sMenuRow Transform(const char* caption)
{
    return CommandRow<GUI_Transform, member>(caption);
}

// A member of each selected entity.
template <void (CRealEntity::*member)()>
sMenuRow OnSelected(const char* caption)
{
    return MenuItem(caption, &LaunchOnSelected<CRealEntity>, MakeHandler<CRealEntity>(member));
}

} // namespace

void CCommandTranslator::TransformCreateItems()
{
    static const sMenuRow kRows[] = {
        MenuPopup("T&ransform"),
        MenuPopup("Create"),
        Transform<&GUI_Transform::CreateFrom2CoordSys>("From 2 Coordinate System"),
        Transform<&GUI_Transform::CreateFrom2Vectors>("From 2 Vectors"),
        MenuPopupEnd(),
        MenuSeparator(),
        MenuPopup("Rotate"),
        Transform<&GUI_Transform::RotateX>("About X"),
        Transform<&GUI_Transform::RotateY>("About Y"),
        Transform<&GUI_Transform::RotateZ>("About Z"),
        Transform<&GUI_Transform::RotateEuler>("By Euler Angles"),
        MenuSeparator(),
        Transform<&GUI_Transform::RotateAboutVector>("About Vector"),
        MenuSeparator(),
        OnSelected<&CRealEntity::RandomRotationAboutX>("Random - About X"),
        OnSelected<&CRealEntity::RandomRotationAboutY>("Random - About Y"),
        OnSelected<&CRealEntity::RandomRotationAboutZ>("Random - About Z"),
        MenuPopupEnd(),
        MenuPopup("Scale"),
        Transform<&GUI_Transform::ScaleX>("In X"),
        Transform<&GUI_Transform::ScaleY>("In Y"),
        Transform<&GUI_Transform::ScaleZ>("In Z"),
        MenuSeparator(),
        Transform<&GUI_Transform::Scale>("In XYZ"),
        MenuSeparator(),
        Transform<&GUI_Transform::ScaleByVector>("By Vector"),
        MenuPopupEnd(),
        MenuPopup("Translate"),
        Transform<&GUI_Transform::TranslateX>("Along X"),
        Transform<&GUI_Transform::TranslateY>("Along Y"),
        Transform<&GUI_Transform::TranslateZ>("Along Z"),
        OnSelected<&CRealEntity::TranslateToOrgin>("To Origin"),
        MenuSeparator(),
        Transform<&GUI_Transform::TranslateAlongVector>("Along Vector"),
        MenuPopupEnd(),
        MenuSeparator(),
        MenuPopup("Mirror"),
        Transform<&GUI_Transform::MirrorX>("About X"),
        Transform<&GUI_Transform::MirrorY>("About Y"),
        Transform<&GUI_Transform::MirrorZ>("About Z"),
        MenuSeparator(),
        Transform<&GUI_Transform::MirrorAboutVector>("About Vector"),
        MenuPopupEnd(),
        MenuPopup("Extract"),
        Transform<&GUI_Transform::ExtractRotation>("Rotation"),
        Transform<&GUI_Transform::ExtractTranslation>("Translation"),
        MenuPopupEnd(),
        MenuSeparator(),
        MenuPopup("Array"),
        Transform<&GUI_Transform::ArrayRectangularXY>("Rectangular XY"),
        Transform<&GUI_Transform::ArrayRectangularYZ>("Rectangular YZ"),
        Transform<&GUI_Transform::ArrayRectangularZX>("Rectangular ZX"),
        Transform<&GUI_Transform::ArrayPolar>("Polar"),
        Transform<&GUI_Transform::ArrayAlongVector>("Along Vector"),
        Transform<&GUI_Transform::ArrayAlongCurve>("Along Curve"),
        MenuPopupEnd(),
        MenuSeparator(),
        OnSelected<&CRealEntity::CentreBoundingBox>("Centre Bounding"),
        MenuSeparator(),
        Transform<&GUI_Transform::ApplyTransformation>("Apply Transform"),
        Transform<&GUI_Transform::ApplyInvTransformation>("Apply Inverse Transform"),
        MenuPopupEnd(),
    };
    BuildMenu(*this, kRows);
}

} // namespace VUZ
