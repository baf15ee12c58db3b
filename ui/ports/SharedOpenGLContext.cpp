// The only file that uses QtGui's private headers (its library, kestrova_shared_gl_context,
// is the only one that links Qt6::GuiPrivate): qt_gl_set_global_share_context is no public
// API, and Qt does not promise it from one version to the next.
#include "ui/ports/SharedOpenGLContext.h"

#include <QtGlobal>

// Checked on Qt 6.4 (Debian 12 has 6.4.2). On another version, read QtGui's
// qopenglcontext_p.h and QGuiApplication's handling of Qt::AA_ShareOpenGLContexts again, then
// widen the range once WebEngineTest.TheProgramLoadsTheEngineModuleOnlyWhenAsked
// (tests/ui/web_tabs_test.cpp), which starts the engine through this context, and
// ProgramRunTest.TheWindowFillsAndTheWebPagesLoadInTheProgramItself (tests/app) pass: without
// the context the engine crashes as it starts.
#if QT_VERSION < QT_VERSION_CHECK(6, 4, 0) || QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
#error "SharedOpenGLContext.cpp uses QtGui's private share-context setter, checked on Qt 6.4 only"
#endif

#include <QtGui/private/qopenglcontext_p.h>
#include <QCoreApplication>
#include <QOpenGLContext>
#include <QString>
#include <QSurfaceFormat>

namespace kestrova {

namespace {

void ForgetSharedOpenGLContext() {
    QOpenGLContext* context = qt_gl_global_share_context();
    qt_gl_set_global_share_context(nullptr);
    delete context;
}

QtMessageHandler outerMessageHandler = nullptr;

// The engine reads the attribute as well. Qt warns that it belongs before QApplication; here,
// set late on purpose, that warning would only mislead whoever reads the output.
void SetShareAttributeQuietly() {
    outerMessageHandler = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (!message.contains(QLatin1String("AA_ShareOpenGLContexts"))) {
                outerMessageHandler(type, context, message);
            }
        });
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qInstallMessageHandler(outerMessageHandler);
}

}  // namespace

void MakeSharedOpenGLContext() {
    SetShareAttributeQuietly();
    if (qt_gl_global_share_context()) {
        return;
    }
    auto* context = new QOpenGLContext;
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    qt_gl_set_global_share_context(context);
    qAddPostRoutine(ForgetSharedOpenGLContext);
}

}  // namespace kestrova
