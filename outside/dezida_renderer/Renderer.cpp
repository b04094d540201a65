#include "outside/dezida_renderer/Renderer.h"

#include <cwchar>

namespace {
constexpr int32_t kFail = int32_t(0x80004005u);
constexpr int32_t kPointer = int32_t(0x80004003u);
} // namespace

int32_t CRendererFactory::GetInstance(CRenderer** out, const wchar_t* name)
{
    if (!out)
        return kPointer;
    if (!name || std::wcscmp(name, L"ScanStat") != 0)
        return kFail;
    static CRenderer renderer;
    *out = &renderer;
    return 0;
}

bool CRenderer::Enter(const char* name)
{
    m_calls.push_back(name);
    if (!m_failing.count(name))
        return true;
    AppendDescription("The operation was made to fail.", "Renderer", (std::string("CRenderer::") + name).c_str());
    return false;
}

int32_t CRenderer::Missing(const char* name, const char* what)
{
    AppendDescription(what, "Renderer", (std::string("CRenderer::") + name).c_str());
    return kFail;
}

CRenderer::Model* CRenderer::Find(int32_t model)
{
    auto it = m_models.find(model);
    return it == m_models.end() ? nullptr : &it->second;
}

CRenderer::Object* CRenderer::Find(int32_t model, int32_t object)
{
    Model* m = Find(model);
    if (!m)
        return nullptr;
    auto it = m->objects.find(object);
    return it == m->objects.end() ? nullptr : &it->second;
}

int32_t CRenderer::CreateModel(int32_t* model)
{
    std::lock_guard lock(m_mutex);
    if (!Enter("CreateModel"))
        return kFail;
    if (!model)
        return kPointer;
    *model = m_nextId++;
    m_models[*model];
    return 0;
}

int32_t CRenderer::DeleteModel(int32_t model)
{
    std::lock_guard lock(m_mutex);
    if (!Enter("DeleteModel"))
        return kFail;
    if (!m_models.erase(model))
        return Missing("DeleteModel", "No such model.");
    if (m_active == model)
        m_active = 0;
    return 0;
}

int32_t CRenderer::SetActiveModel(int32_t model)
{
    std::lock_guard lock(m_mutex);
    if (!Enter("SetActiveModel"))
        return kFail;
    if (!Find(model))
        return Missing("SetActiveModel", "No such model.");
    m_active = model;
    return 0;
}

int32_t CRenderer::UpdateModel(int32_t model)
{
    std::lock_guard lock(m_mutex);
    if (!Enter("UpdateModel"))
        return kFail;
    Model* m = Find(model);
    if (!m)
        return Missing("UpdateModel", "No such model.");
    ++m->updates;
    return 0;
}

int32_t CRenderer::RefreshModel(int32_t model)
{
    std::lock_guard lock(m_mutex);
    if (!Enter("RefreshModel"))
        return kFail;
    Model* m = Find(model);
    if (!m)
        return Missing("RefreshModel", "No such model.");
    ++m->refreshes;
    return 0;
}

int32_t CRenderer::AddObject(int32_t model, Object object, int32_t* id, const char* name)
{
    if (!id)
        return kPointer;
    Model* m = Find(model);
    if (!m)
        return Missing(name, "No such model.");
    *id = m_nextId++;
    m->objects[*id] = std::move(object);
    return 0;
}

int32_t CRenderer::CreatePointCloudObject(int32_t model, const SBox& box, int32_t* object)
{
    std::lock_guard lock(m_mutex);
    if (!Enter("CreatePointCloudObject"))
        return kFail;
    Object o;
    o.box = box;
    return AddObject(model, std::move(o), object, "CreatePointCloudObject");
}

int32_t CRenderer::AppendPoints(int32_t model, int32_t object, const float* xyz, uint32_t count)
{
    std::lock_guard lock(m_mutex);
    if (!Enter("AppendPoints"))
        return kFail;
    Object* o = Find(model, object);
    if (!o || o->kind != Kind::PointCloud)
        return Missing("AppendPoints", "No such point cloud.");
    if (count && !xyz)
        return kPointer;
    o->points.insert(o->points.end(), xyz, xyz + std::size_t(count) * 3);
    return 0;
}

int32_t CRenderer::CreateMeshObject(int32_t model, const Vertex* vertices, const Triangle* triangles,
                                    uint32_t vertexCount, uint32_t triangleCount, const SBox& box, int32_t* object)
{
    std::lock_guard lock(m_mutex);
    if (!Enter("CreateMeshObject"))
        return kFail;
    if ((vertexCount && !vertices) || (triangleCount && !triangles))
        return kPointer;
    Object o;
    o.kind = Kind::Mesh;
    o.box = box;
    o.vertices.assign(vertices, vertices + vertexCount);
    o.triangles.assign(triangles, triangles + triangleCount);
    return AddObject(model, std::move(o), object, "CreateMeshObject");
}

int32_t CRenderer::CreateTwoSidedMeshObject(int32_t model, const Vertex* vertices, const Triangle* triangles,
                                            uint32_t vertexCount, uint32_t triangleCount, uint32_t backColour,
                                            const SBox& box, int32_t* object)
{
    std::lock_guard lock(m_mutex);
    if (!Enter("CreateTwoSidedMeshObject"))
        return kFail;
    if ((vertexCount && !vertices) || (triangleCount && !triangles))
        return kPointer;
    Object o;
    o.kind = Kind::TwoSidedMesh;
    o.box = box;
    o.colour = backColour;
    o.vertices.assign(vertices, vertices + vertexCount);
    o.triangles.assign(triangles, triangles + triangleCount);
    return AddObject(model, std::move(o), object, "CreateTwoSidedMeshObject");
}

int32_t CRenderer::CreateCylinderObject(int32_t model, float cx, float cy, float cz, float ax, float ay, float az,
                                        float length, float radius, int32_t segments, bool flag, uint32_t colour,
                                        int32_t* object)
{
    std::lock_guard lock(m_mutex);
    if (!Enter("CreateCylinderObject"))
        return kFail;
    Object o;
    o.kind = Kind::Cylinder;
    o.colour = colour;
    const float c[10] = {cx, cy, cz, ax, ay, az, length, radius, float(segments), flag ? 1.0f : 0.0f};
    std::copy(c, c + 10, o.cylinder);
    return AddObject(model, std::move(o), object, "CreateCylinderObject");
}

int32_t CRenderer::RemoveObject(int32_t model, int32_t object)
{
    std::lock_guard lock(m_mutex);
    if (!Enter("RemoveObject"))
        return kFail;
    Model* m = Find(model);
    if (!m || !m->objects.erase(object))
        return Missing("RemoveObject", "No such object.");
    return 0;
}

int32_t CRenderer::ShowObject(int32_t model, int32_t object, bool shown)
{
    std::lock_guard lock(m_mutex);
    if (!Enter("ShowObject"))
        return kFail;
    Object* o = Find(model, object);
    if (!o)
        return Missing("ShowObject", "No such object.");
    o->shown = shown;
    return 0;
}

int32_t CRenderer::SetView(float x0, float y0, float z0, float x1, float y1, float z1)
{
    std::lock_guard lock(m_mutex);
    if (!Enter("SetView"))
        return kFail;
    m_view = {x0, y0, z0, x1, y1, z1};
    return 0;
}

int32_t CRenderer::ViewAll()
{
    std::lock_guard lock(m_mutex);
    if (!Enter("ViewAll"))
        return kFail;
    ++m_viewAll;
    return 0;
}

int32_t CRenderer::Redraw()
{
    std::lock_guard lock(m_mutex);
    if (!Enter("Redraw"))
        return kFail;
    ++m_redraw;
    return 0;
}

std::map<int32_t, CRenderer::Model> CRenderer::Models() const
{
    std::lock_guard lock(m_mutex);
    return m_models;
}

int32_t CRenderer::ActiveModel() const
{
    std::lock_guard lock(m_mutex);
    return m_active;
}

std::vector<float> CRenderer::LastView() const
{
    std::lock_guard lock(m_mutex);
    return m_view;
}

int CRenderer::ViewAllCount() const
{
    std::lock_guard lock(m_mutex);
    return m_viewAll;
}

int CRenderer::RedrawCount() const
{
    std::lock_guard lock(m_mutex);
    return m_redraw;
}

std::vector<std::string> CRenderer::Calls() const
{
    std::lock_guard lock(m_mutex);
    return m_calls;
}

void CRenderer::FailOperation(const std::string& name, bool fail)
{
    std::lock_guard lock(m_mutex);
    if (fail)
        m_failing.insert(name);
    else
        m_failing.erase(name);
}

void CRenderer::Reset()
{
    std::lock_guard lock(m_mutex);
    m_models.clear();
    m_active = 0;
    m_view.clear();
    m_viewAll = m_redraw = 0;
    m_calls.clear();
    m_failing.clear();
    ClearDescription();
}
