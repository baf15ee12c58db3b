#include "ui/ports/LazyWebBrowsers.h"

#include <QtGui/private/qopenglcontext_p.h>
#include <QCoreApplication>
#include <QOpenGLContext>
#include <QString>
#include <QSurfaceFormat>

#include <stdexcept>

#include "ui/modules/ProgramModule.h"

namespace kestrova {

namespace {

std::string& At(std::array<std::string, kWebBrowserCount>& pending, int browser) {
    if (browser < 0 || browser >= kWebBrowserCount) {
        throw std::out_of_range("no web browser " + std::to_string(browser));
    }
    return pending[static_cast<std::size_t>(browser)];
}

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

// The web engine draws through an OpenGL context it shares with the window system's, which must
// exist before the engine's libraries load. It is made here, just before, as QApplication's
// constructor would make it for Qt::AA_ShareOpenGLContexts: asked for there, on an X display the
// graphics driver's start-up (some 100 ms with Mesa) would come before the window shows. Like
// Qt's, it is kept even where it cannot be created (the offscreen platform): the engine then
// draws without it, where with no context at all it crashes.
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

}  // namespace

bool LazyWebBrowsers::StartEngine() {
    if (engine_ || failed_ || pagesOff_) {
        return engine_ != nullptr;
    }
    MakeSharedOpenGLContext();
    const auto make = reinterpret_cast<MakeWebBrowsersFunction>(ResolveProgramModule(
        QStringLiteral("libkestrova_web.so"), QStringLiteral(KESTROVA_WEB_MODULE_BUILD_PATH),
        kMakeWebBrowsersSymbol, "web engine"));
    if (!make) {
        failed_ = true;
        return false;
    }
    engine_.reset(make(opener_, hosts_));
    for (int browser = 0; browser < kWebBrowserCount; ++browser) {
        std::string& url = pending_[static_cast<std::size_t>(browser)];
        if (!url.empty()) {
            engine_->Navigate(browser, url);
            url.clear();
        }
    }
    return true;
}

void LazyWebBrowsers::Navigate(int browser, std::string_view url) {
    std::string& kept = At(pending_, browser);
    if (engine_) {
        engine_->Navigate(browser, url);
        return;
    }
    kept = std::string(url);
}

void LazyWebBrowsers::Refresh(int browser) {
    const std::string& kept = At(pending_, browser);
    if (engine_) {
        engine_->Refresh(browser);
        return;
    }
    if (failed_) {
        throw std::runtime_error("the web engine could not be loaded");
    }
    if (kept.empty()) {
        throw std::runtime_error("the browser has no page to refresh");
    }
    // The kept page is loaded fresh when the engine starts.
}

}  // namespace kestrova
