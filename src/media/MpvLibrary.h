#pragma once

#include <QString>

#include <mpv/client.h>
#include <mpv/render_gl.h>
#include <mpv/stream_cb.h>

// libmpv, loaded when the first core is made instead of being linked to the program: the
// library and the two hundred it brings in would cost start-up time and tens of megabytes
// before anything plays. All calls into libmpv go through the functions resolved here.
class MpvLibrary
{
public:
    static const char *const DefaultFileName;

    // The library of that file name, loaded on the first call and kept for the life of the
    // process. Throws EngineError when it cannot be loaded or lacks one of the functions.
    static const MpvLibrary &load(const QString &fileName);

    // Throws an EngineError naming the operation when result is a libmpv error code.
    void check(int result, const char *operation) const;

    decltype(&::mpv_error_string) mpv_error_string = nullptr;
    decltype(&::mpv_free) mpv_free = nullptr;
    decltype(&::mpv_create) mpv_create = nullptr;
    decltype(&::mpv_initialize) mpv_initialize = nullptr;
    decltype(&::mpv_terminate_destroy) mpv_terminate_destroy = nullptr;
    decltype(&::mpv_set_option_string) mpv_set_option_string = nullptr;
    decltype(&::mpv_command) mpv_command = nullptr;
    decltype(&::mpv_command_ret) mpv_command_ret = nullptr;
    decltype(&::mpv_command_async) mpv_command_async = nullptr;
    decltype(&::mpv_free_node_contents) mpv_free_node_contents = nullptr;
    decltype(&::mpv_set_property_string) mpv_set_property_string = nullptr;
    decltype(&::mpv_get_property_string) mpv_get_property_string = nullptr;
    decltype(&::mpv_get_property) mpv_get_property = nullptr;
    decltype(&::mpv_observe_property) mpv_observe_property = nullptr;
    decltype(&::mpv_request_log_messages) mpv_request_log_messages = nullptr;
    decltype(&::mpv_wait_event) mpv_wait_event = nullptr;
    decltype(&::mpv_set_wakeup_callback) mpv_set_wakeup_callback = nullptr;
    decltype(&::mpv_hook_add) mpv_hook_add = nullptr;
    decltype(&::mpv_hook_continue) mpv_hook_continue = nullptr;
    decltype(&::mpv_stream_cb_add_ro) mpv_stream_cb_add_ro = nullptr;
    decltype(&::mpv_render_context_create) mpv_render_context_create = nullptr;
    decltype(&::mpv_render_context_set_update_callback) mpv_render_context_set_update_callback = nullptr;
    decltype(&::mpv_render_context_render) mpv_render_context_render = nullptr;
    decltype(&::mpv_render_context_free) mpv_render_context_free = nullptr;

private:
    MpvLibrary() = default;
};
