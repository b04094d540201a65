#include "outside/dezida_renderer/Renderer.h"

#include <gtest/gtest.h>

namespace renderer_test {
namespace {

TEST(RecordingRenderer, OnlyTheScanStatInstanceExists)
{
    CRenderer* r = nullptr;
    EXPECT_LT(CRendererFactory::GetInstance(&r, L"Other"), 0);
    EXPECT_EQ(r, nullptr);
    ASSERT_EQ(CRendererFactory::GetInstance(&r, L"ScanStat"), 0);
    CRenderer* again = nullptr;
    CRendererFactory::GetInstance(&again, L"ScanStat");
    EXPECT_EQ(r, again);
}

TEST(RecordingRenderer, RecordsModelsObjectsAndTheirData)
{
    CRenderer r;
    int32_t model = 0, cloud = 0;
    ASSERT_EQ(r.CreateModel(&model), 0);
    ASSERT_EQ(r.SetActiveModel(model), 0);
    ASSERT_EQ(r.CreatePointCloudObject(model, SBox(), &cloud), 0);
    float pts[6] = {1, 2, 3, 4, 5, 6};
    ASSERT_EQ(r.AppendPoints(model, cloud, pts, 2), 0);
    pts[0] = 99; // the renderer holds a copy
    ASSERT_EQ(r.ShowObject(model, cloud, false), 0);
    ASSERT_EQ(r.ViewAll(), 0);
    ASSERT_EQ(r.SetView(0, 0, 1, 0, 1, 0), 0);
    const auto models = r.Models();
    const CRenderer::Object& o = models.at(model).objects.at(cloud);
    EXPECT_EQ(o.points, (std::vector<float>{1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(o.shown);
    EXPECT_EQ(r.ActiveModel(), model);
    EXPECT_EQ(r.ViewAllCount(), 1);
    EXPECT_EQ(r.LastView(), (std::vector<float>{0, 0, 1, 0, 1, 0}));

    ASSERT_EQ(r.RemoveObject(model, cloud), 0);
    EXPECT_LT(r.AppendPoints(model, cloud, pts, 1), 0) << "a removed object takes no points";
    ASSERT_EQ(r.DeleteModel(model), 0);
    EXPECT_EQ(r.ActiveModel(), 0);
    EXPECT_LT(r.SetActiveModel(model), 0);
}

TEST(RecordingRenderer, AnyOperationCanBeMadeToFail)
{
    CRenderer r;
    r.FailOperation("CreateModel");
    int32_t model = -7;
    EXPECT_LT(r.CreateModel(&model), 0);
    EXPECT_EQ(model, -7);
    std::string text;
    r.GetDescription(text);
    EXPECT_NE(text.find("CreateModel"), std::string::npos);
    r.FailOperation("CreateModel", false);
    EXPECT_EQ(r.CreateModel(&model), 0);
}

} // namespace
} // namespace renderer_test
