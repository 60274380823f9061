// The window's renderer: the cheapest one for the OpenGL this computer gives.
#include "platform/renderer/quick_renderer.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace ostrel {

QuickRenderer rendererForGl(QStringView glRenderer)
{
    if (glRenderer.trimmed().isEmpty())
        return QuickRenderer::software;
    // Matched as a part of the name in any case, since drivers add details: "llvmpipe (LLVM 15.0,
    // 256 bits)" gives software.
    for (const auto* software : {u"llvmpipe", u"softpipe", u"swrast", u"software rasterizer"}) {
        if (glRenderer.contains(QStringView(software), Qt::CaseInsensitive))
            return QuickRenderer::software;
    }
    return QuickRenderer::openGl;
}

// The whole trimmed value must match, in any case: " OpenGL " forces openGl, while "gl" or an
// empty value gives none.
std::optional<QuickRenderer> forcedRenderer(QStringView setting)
{
    const QStringView name = setting.trimmed();
    if (name.compare(u"software", Qt::CaseInsensitive) == 0)
        return QuickRenderer::software;
    if (name.compare(u"opengl", Qt::CaseInsensitive) == 0)
        return QuickRenderer::openGl;
    return std::nullopt;
}

QString probeGlRenderer()
{
    // Declared before the context, so it is destroyed after the context that was current on it.
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!surface.isValid() || !context.create() || !context.makeCurrent(&surface))
        return {};
    const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    // Copied while the context is current, because the string belongs to the OpenGL
    // implementation.
    QString renderer = name ? QString::fromUtf8(name) : QString();
    context.doneCurrent();
    return renderer;
}

RendererChoice chooseQuickRenderer()
{
    // Returns before setGraphicsApi, so Qt Quick acts on the variable alone. The renderer given
    // back is only a report: a backend name that forcedRenderer doesn't know is reported as
    // openGl.
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND")) {
        const QString backend = qEnvironmentVariable("QT_QUICK_BACKEND");
        return {forcedRenderer(backend).value_or(QuickRenderer::openGl), QStringLiteral("QT_QUICK_BACKEND=") + backend};
    }
    RendererChoice choice;
    if (const auto forced = forcedRenderer(qEnvironmentVariable(kRendererVariable))) {
        choice = {*forced, QString::fromLatin1(kRendererVariable) + u'=' + qEnvironmentVariable(kRendererVariable)};
    } else {
        // The probe creates a real context, so it runs only when nothing was forced.
        const QString glRenderer = probeGlRenderer();
        choice = {rendererForGl(glRenderer), glRenderer.isEmpty() ? QStringLiteral("no OpenGL") : glRenderer};
    }
    // OpenGL is Qt Quick's own choice on this platform; only software needs asking for.
    if (choice.renderer == QuickRenderer::software)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    return choice;
}

} // namespace ostrel
