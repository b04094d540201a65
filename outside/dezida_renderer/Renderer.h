// Stands in for the suite's 3-D renderer. The factory hands out the one renderer named
// "ScanStat"; it draws nothing but records what its callers asked of it: models, objects with
// copies of their data, boxes and colours, show flags, the last view and how often the view was
// fitted and redrawn. Tests can make any operation fail; a failing operation returns a negative
// result and appends an entry to the renderer's error description.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/Graphics/Primitives.h"
#include "outside/dezida_errors/ErrorImpl.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#define DEZIDA_RENDERER_API __attribute__((visibility("default")))

struct SBox {
    float minX = 0, minY = 0, minZ = 0, maxX = 0, maxY = 0, maxZ = 0;
    SBox() = default;
    SBox(float x0, float y0, float z0, float x1, float y1, float z1)
        : minX(x0), minY(y0), minZ(z0), maxX(x1), maxY(y1), maxZ(z1)
    {}
    bool operator==(const SBox&) const = default;
};

class DEZIDA_RENDERER_API CRenderer : public CErrorImpl {
public:
    using Vertex = Tavimore::Dezida::Graphics::CVertex;
    using Triangle = Tavimore::Dezida::Graphics::CTriangle;

    enum class Kind { PointCloud, Mesh, TwoSidedMesh, Cylinder };
    struct Object {
        Kind kind = Kind::PointCloud;
        SBox box;
        std::vector<float> points; // x, y, z triples
        std::vector<Vertex> vertices;
        std::vector<Triangle> triangles;
        uint32_t colour = 0;     // back-face colour or cylinder colour
        float cylinder[10] = {}; // centre, axis, length, radius, segments, flag
        bool shown = true;
    };
    struct Model {
        std::map<int32_t, Object> objects;
        int updates = 0, refreshes = 0;
    };

    int32_t CreateModel(int32_t* model);
    int32_t DeleteModel(int32_t model);
    int32_t SetActiveModel(int32_t model);
    int32_t UpdateModel(int32_t model);
    int32_t RefreshModel(int32_t model);
    int32_t CreatePointCloudObject(int32_t model, const SBox& box, int32_t* object);
    int32_t AppendPoints(int32_t model, int32_t object, const float* xyz, uint32_t count);
    int32_t CreateMeshObject(int32_t model, const Vertex* vertices, const Triangle* triangles, uint32_t vertexCount,
                             uint32_t triangleCount, const SBox& box, int32_t* object);
    int32_t CreateTwoSidedMeshObject(int32_t model, const Vertex* vertices, const Triangle* triangles,
                                     uint32_t vertexCount, uint32_t triangleCount, uint32_t backColour, const SBox& box,
                                     int32_t* object);
    int32_t CreateCylinderObject(int32_t model, float cx, float cy, float cz, float ax, float ay, float az,
                                 float length, float radius, int32_t segments, bool flag, uint32_t colour,
                                 int32_t* object);
    int32_t RemoveObject(int32_t model, int32_t object);
    int32_t ShowObject(int32_t model, int32_t object, bool shown);
    int32_t SetView(float x0, float y0, float z0, float x1, float y1, float z1);
    int32_t ViewAll();
    int32_t Redraw();

    // What was recorded; copies, so tests may read while another thread draws.
    std::map<int32_t, Model> Models() const;
    int32_t ActiveModel() const;
    std::vector<float> LastView() const;
    int ViewAllCount() const;
    int RedrawCount() const;
    // Every operation by name, in order.
    std::vector<std::string> Calls() const;
    // The named operation ("AppendPoints", ...) fails from now on, or no longer.
    void FailOperation(const std::string& name, bool fail = true);
    // Forgets everything recorded and every failure set.
    void Reset();

private:
    bool Enter(const char* name);
    Model* Find(int32_t model);
    Object* Find(int32_t model, int32_t object);
    int32_t Missing(const char* name, const char* what);
    int32_t AddObject(int32_t model, Object object, int32_t* id, const char* name);

    mutable std::recursive_mutex m_mutex;
    std::map<int32_t, Model> m_models;
    int32_t m_nextId = 1, m_active = 0;
    std::vector<float> m_view;
    int m_viewAll = 0, m_redraw = 0;
    std::vector<std::string> m_calls;
    std::set<std::string> m_failing;
};

class DEZIDA_RENDERER_API CRendererFactory {
public:
    // The process's renderer for "ScanStat"; negative and *out untouched for any other name.
    static int32_t GetInstance(CRenderer** out, const wchar_t* name);
};
