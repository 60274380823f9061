// The window's renderer: the rule on GL_RENDERER strings, and the real probe on the platform that
// runs the test (ctest runs it under a virtual X server, whose OpenGL is Mesa's software one).
#include "platform/renderer/quick_renderer.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQuickWindow>
#include <QTest>

namespace ostrel {
namespace {

TEST(QuickRenderer, SoftwareOpenGlOrNoneGivesTheSoftwareBackendAndAGpuKeepsOpenGl)
{
    const struct {
        const char16_t* glRenderer;
        QuickRenderer expected;
    } cases[] = {
        {u"llvmpipe (LLVM 15.0.6, 256 bits)", QuickRenderer::software},
        {u"softpipe", QuickRenderer::software},
        {u"Mesa swrast", QuickRenderer::software},
        {u"Software Rasterizer", QuickRenderer::software},
        {u"", QuickRenderer::software},
        {u"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", QuickRenderer::openGl},
        {u"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", QuickRenderer::openGl},
        {u"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", QuickRenderer::openGl},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rendererForGl(QStringView(c.glRenderer)), c.expected) << QString::fromUtf16(c.glRenderer).toStdString();

    EXPECT_EQ(forcedRenderer(u"software"), QuickRenderer::software);
    EXPECT_EQ(forcedRenderer(u" OpenGL"), QuickRenderer::openGl);
    EXPECT_EQ(forcedRenderer(u""), std::nullopt);
    EXPECT_EQ(forcedRenderer(u"auto"), std::nullopt);
}

// The choice sets the backend of every window to come: the window is made last.
TEST(QuickRenderer, UnderAVirtualXServerTheProbeFindsSoftwareOpenGlAndPicksTheSoftwareBackend)
{
    if (QGuiApplication::platformName() != u"xcb")
        GTEST_SKIP() << "needs an X server; ctest runs this under Xvfb";
    const QString glRenderer = probeGlRenderer();
    EXPECT_EQ(rendererForGl(glRenderer), QuickRenderer::software) << glRenderer.toStdString();

    qputenv("QT_QUICK_BACKEND", "software");
    EXPECT_TRUE(chooseQuickRenderer().reason.startsWith(u"QT_QUICK_BACKEND")) << "the user's own choice is left to Qt";
    qunsetenv("QT_QUICK_BACKEND");

    qputenv(kRendererVariable, "opengl");
    EXPECT_EQ(chooseQuickRenderer().renderer, QuickRenderer::openGl);
    qunsetenv(kRendererVariable);

    const RendererChoice choice = chooseQuickRenderer();
    EXPECT_EQ(choice.renderer, QuickRenderer::software);
    EXPECT_EQ(choice.reason, glRenderer);
    QQuickWindow window;
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitFor([&window] { return window.rendererInterface() != nullptr; }));
    EXPECT_EQ(window.rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
}

} // namespace
} // namespace ostrel

// The platform is the one the environment names, so that ctest can give it an X server.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
