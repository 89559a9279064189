/*
 * Loads libmpv at run time with dlopen, fills one MpvLibrary's function pointers from it, and
 * keeps that object per file name for the life of the process, so every later call with the same
 * name returns the same reference. The load runs under a mutex, so concurrent first calls still
 * open and resolve a file once. Any failure throws EngineError with a translated reason and caches
 * nothing, so a later call tries again. check turns libmpv's negative result codes into
 * EngineError carrying libmpv's own error text.
 */
#include "MpvLibrary.h"

#include "EngineError.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>

#include <dlfcn.h>

#include <map>
#include <memory>
#include <string>

const char *const MpvLibrary::DefaultFileName = "libmpv.so.2";

namespace {

EngineError loadError(const std::string &reason)
{
    return EngineError(QCoreApplication::translate("MpvLibrary", "The media engine (libmpv) could not be loaded: %1")
                           .arg(QString::fromStdString(reason))
                           .toStdString());
}

template <typename Function>
void resolve(void *handle, const char *name, Function &function)
{
    // dlsym gives null for a missing symbol; the pointer is cast to the member's own type, which
    // is declared from libmpv's header.
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (!function)
        throw loadError(QCoreApplication::translate("MpvLibrary", "it has no function %1").arg(QString::fromLatin1(name)).toStdString());
}

} // namespace

const MpvLibrary &MpvLibrary::load(const QString &fileName)
{
    static QMutex mutex;
    // Keyed by the file name exactly as passed, so two spellings of one file get separate entries;
    // entries are never erased.
    static std::map<QString, std::unique_ptr<MpvLibrary>> loaded;
    QMutexLocker lock(&mutex);
    if (const auto found = loaded.find(fileName); found != loaded.end())
        return *found->second;

    // Lazy binding: only the functions the player calls are ever looked up. The library is
    // never unloaded, as its threads may outlive any one core.
    void *handle = dlopen(fileName.toLocal8Bit().constData(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle)
        throw loadError(dlerror());
    // Held in a unique_ptr so that a resolve that throws frees the half-filled object.
    std::unique_ptr<MpvLibrary> library(new MpvLibrary);
    try {
        resolve(handle, "mpv_error_string", library->mpv_error_string);
        resolve(handle, "mpv_free", library->mpv_free);
        resolve(handle, "mpv_create", library->mpv_create);
        resolve(handle, "mpv_initialize", library->mpv_initialize);
        resolve(handle, "mpv_terminate_destroy", library->mpv_terminate_destroy);
        resolve(handle, "mpv_set_option_string", library->mpv_set_option_string);
        resolve(handle, "mpv_command", library->mpv_command);
        resolve(handle, "mpv_command_ret", library->mpv_command_ret);
        resolve(handle, "mpv_command_async", library->mpv_command_async);
        resolve(handle, "mpv_free_node_contents", library->mpv_free_node_contents);
        resolve(handle, "mpv_set_property_string", library->mpv_set_property_string);
        resolve(handle, "mpv_get_property_string", library->mpv_get_property_string);
        resolve(handle, "mpv_get_property", library->mpv_get_property);
        resolve(handle, "mpv_observe_property", library->mpv_observe_property);
        resolve(handle, "mpv_request_log_messages", library->mpv_request_log_messages);
        resolve(handle, "mpv_wait_event", library->mpv_wait_event);
        resolve(handle, "mpv_set_wakeup_callback", library->mpv_set_wakeup_callback);
        resolve(handle, "mpv_hook_add", library->mpv_hook_add);
        resolve(handle, "mpv_hook_continue", library->mpv_hook_continue);
        resolve(handle, "mpv_stream_cb_add_ro", library->mpv_stream_cb_add_ro);
        resolve(handle, "mpv_render_context_create", library->mpv_render_context_create);
        resolve(handle, "mpv_render_context_set_update_callback", library->mpv_render_context_set_update_callback);
        resolve(handle, "mpv_render_context_render", library->mpv_render_context_render);
        resolve(handle, "mpv_render_context_free", library->mpv_render_context_free);
    } catch (const EngineError &) {
        // Closed before rethrowing so that a library lacking a function is not kept open; nothing
        // has been added to the map at this point.
        dlclose(handle);
        throw;
    }
    // The reference stays valid for later callers because map nodes do not move and the owning
    // unique_ptr is never released.
    return *loaded.emplace(fileName, std::move(library)).first->second;
}

void MpvLibrary::check(int result, const char *operation) const
{
    // libmpv reports errors as negative codes; zero and positive results pass silently.
    if (result < 0)
        throw EngineError(QCoreApplication::translate("MpvLibrary", "Media engine: %1 failed (%2)")
                              .arg(QString::fromLatin1(operation), QString::fromUtf8(mpv_error_string(result)))
                              .toStdString());
}
