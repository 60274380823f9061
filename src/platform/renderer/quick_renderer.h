#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace ostrel {

// How Qt Quick draws the window: through OpenGL, or with its own software rasteriser.
enum class QuickRenderer { openGl, software };

// What the window's renderer was chosen from: the OpenGL renderer's name ("" when there is no
// OpenGL) or who forced it.
struct RendererChoice {
    QuickRenderer renderer = QuickRenderer::openGl;
    QString reason;
};

// The environment variable that forces a renderer: "software" or "opengl"; anything else leaves
// the choice to the computer.
inline constexpr const char* kRendererVariable = "OSTREL_RENDERER";

// The renderer that costs least on an OpenGL with this GL_RENDERER string. A software OpenGL
// (llvmpipe, softpipe, swrast) pays for the scene graph's OpenGL path on the processor, which Qt
// Quick's own software backend does with a fraction of the work; no OpenGL at all draws in
// software anyway.
[[nodiscard]] QuickRenderer rendererForGl(QStringView glRenderer);

// The renderer forced by the value of kRendererVariable, if it names one.
[[nodiscard]] std::optional<QuickRenderer> forcedRenderer(QStringView setting);

// GL_RENDERER of the OpenGL that this platform gives a window, read through an off-screen
// context; "" when none can be made. Needs the GUI application.
[[nodiscard]] QString probeGlRenderer();

// Before the first Qt Quick window: picks the renderer and sets it for every window to come. A
// QT_QUICK_BACKEND that the user set is left to Qt Quick and wins.
RendererChoice chooseQuickRenderer();

} // namespace ostrel
