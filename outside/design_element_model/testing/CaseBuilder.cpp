#include "outside/design_element_model/testing/CaseBuilder.h"

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "outside/design_element_model/CXception.h"

namespace RuraraZuvoda::Framework::testing {

namespace {

CaseBuilder::MeshHook g_meshHook;
CaseBuilder::MarginHook g_marginHook;

} // namespace

CaseBuilder::CaseBuilder(eDentalFrameworkType type)
{
    Reset();
    IFramework::InitFramework(type);
    DezidaOptions::InitDezidaOptions();
}

CaseBuilder::~CaseBuilder() { Reset(); }

void CaseBuilder::Reset()
{
    IFramework::ReleaseFramework();
    DezidaOptions::ReleaseDezidaOptions();
}

void CaseBuilder::SetHooks(MeshHook mesh, MarginHook margin)
{
    g_meshHook = std::move(mesh);
    g_marginHook = std::move(margin);
}

CaseBuilder& CaseBuilder::Folder(const char* folder)
{
    Framework().SetWorkingDirectory(folder);
    return *this;
}

CaseBuilder& CaseBuilder::JawFlag(bool on)
{
    Framework().SetJawFlag(on);
    return *this;
}

ITooth* CaseBuilder::Tooth(eToothType kind, int32_t number) { return Framework().AddTooth(kind, number); }

IPreparation* CaseBuilder::Preparation(ITooth* tooth, eElementType type)
{
    auto* prep = new IPreparation(type, tooth);
    if (type == eWaxPrepOfTooth || type == eAnatomicalPrepOfTooth || type == eCustomAbutmentWaxPrep)
        return tooth->SetWaxPreparation(prep);
    return tooth->SetBasePreparation(prep);
}

IMarginLine* CaseBuilder::Margin(ITooth* tooth, const std::vector<VUZ::CPoint3f>& points)
{
    IMarginLine* margin = tooth->SetMarginLine(new IMarginLine(tooth));
    if (!points.empty()) {
        CXception::ThrowInvalidSituation(!g_marginHook);
        VUZ::CPoint3f sum;
        for (const VUZ::CPoint3f& p : points)
            sum += p;
        margin->AttachMetaData(g_marginHook(points, sum / static_cast<float>(points.size())));
    }
    return margin;
}

ICoping* CaseBuilder::Coping(ITooth* tooth, eElementType type) { return tooth->SetCoping(new ICoping(type, tooth)); }

IPontic* CaseBuilder::Pontic(ITooth* tooth, eElementType type) { return tooth->SetPontic(new IPontic(type, tooth)); }

IElement* CaseBuilder::Unit(ITooth* tooth, eElementType type)
{
    return tooth->SetUnitElement(new IElement(type, tooth));
}

ICustomAbutment* CaseBuilder::CustomAbutment(ITooth* tooth)
{
    return tooth->SetCustomAbutment(new ICustomAbutment(tooth));
}

CaseBuilder::WaxAbutmentCase CaseBuilder::CustomWaxAbutment(int32_t number,
                                                            const std::vector<VUZ::CPoint3f>& marginPoints)
{
    WaxAbutmentCase c{};
    c.tooth = Tooth(eCustomWaxAbutmentTooth, number);
    c.abutment = CustomAbutment(c.tooth);
    c.axis = Preparation(c.tooth, eCustomAbutmentBasePrep);
    c.model = Preparation(c.tooth, eCustomAbutmentWaxPrep);
    c.margin = Margin(c.tooth, marginPoints);
    // Each preparation has a margin line of its own (the tooth's links both to its own).
    for (auto [prep, slot] : {std::pair{c.axis, &c.axisMargin}, std::pair{c.model, &c.modelMargin}}) {
        m_margins.push_back(std::make_unique<IMarginLine>(c.tooth));
        *slot = m_margins.back().get();
        (*slot)->SetPreparation(prep);
        prep->SetMarginLine(*slot);
    }
    c.secondMargin = c.tooth->SetSecondaryMarginLine(new IMarginLine(c.tooth));
    c.model->SetSecondMarginLine(c.secondMargin);
    c.platform = c.tooth->SetCustomWaxAbutmentPlatform(new ICustomWaxAbutmentPlatform(c.tooth));
    c.unit = Unit(c.tooth);
    c.abutment->SetMarginElement(c.margin);
    c.abutment->SetAxisElement(c.axis);
    c.abutment->SetModelElement(c.model);
    return c;
}

IFullWaxup* CaseBuilder::FullWaxup()
{
    IFullWaxup* waxup = Framework().SetFullWaxup(new IFullWaxup());
    waxup->SetPartitionSet(new IElement(ePartitionSetElement));
    return waxup;
}

IElement* CaseBuilder::Final() { return Framework().SetFinalFramework(new IElement(eFinalBridge)); }

IElement* CaseBuilder::Mesh(IElement* element, VUZ::CTriangulation* mesh)
{
    CXception::NullPtrCheckException(element);
    CXception::ThrowInvalidSituation(!g_meshHook);
    element->AttachMetaData(g_meshHook(mesh));
    return element;
}

VUZ::CTriangulation* CaseBuilder::MakeMesh(const std::vector<VUZ::CPoint3f>& points, const std::vector<int>& corners,
                                           const std::vector<int>& types)
{
    auto* mesh = new VUZ::CTriangulation(VUZ::kFreeEntity);
    std::vector<VUZ::CPoint3f> pts = points;
    std::vector<int> idx = corners;
    mesh->Create.FromPointsAndIndices(static_cast<int>(pts.size()), static_cast<int>(idx.size() / 3), pts.data(),
                                      idx.data());
    for (int i = 0; i < mesh->GetNumTris(); ++i)
        mesh->get_Tris(i).set_type(types.empty() ? 0 : types[static_cast<std::size_t>(i)]);
    return mesh;
}

VUZ::CTriangulation* CaseBuilder::MakeSquare(VUZ::CPoint3f centre, float size, int n)
{
    std::vector<VUZ::CPoint3f> pts;
    std::vector<int> idx;
    const float step = size / static_cast<float>(n);
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            pts.emplace_back(centre.get_x() - size / 2 + step * static_cast<float>(i),
                             centre.get_y() - size / 2 + step * static_cast<float>(j), centre.get_z());
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int a = j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
            idx.insert(idx.end(), {a, b, d, a, d, c});
        }
    return MakeMesh(pts, idx);
}

} // namespace RuraraZuvoda::Framework::testing
